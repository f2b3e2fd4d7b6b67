/*
 * Covers the answer to a key that did nothing, in two halves: the choice of text from the key and
 * the game's state, and the notice that keeps a text up for a while. Both work on plain
 * StatusState values, and the notice is handed the time, so no game, window or real waiting is
 * involved.
 */
#include <gtest/gtest.h>

#include "app/KeyAnswers.h"
#include "app/StatusNotice.h"

namespace {
// A two-player state in which it is the human's turn. A hand of -1 is empty; another number is the
// piece held.
StatusState Acting(bool bMustPutDown, int32_t nHand)
{
    StatusState state;
    state.nPlayers = 2;
    state.nLastPutDown = 1;
    state.bHumanActing = true;
    state.bHumanMustPutDown = bMustPutDown;
    state.nHandPiece = nHand;
    return state;
}
}  // namespace

TEST(KeyAnswers, EveryKeyThatDoesNothingIsAnswered)
{
    // The hand holds 7 here, yet the expected answer is that the piece is on its way, so a pending
    // take comes before a full hand.
    StatusState pending = Acting(false, 7);
    pending.bTakePending = true;
    StatusState computers = Acting(false, -1);
    computers.bHumanActing = false;
    // Apart from the winner this state would allow a take, so the answer must come from the game
    // being over.
    StatusState won = Acting(false, -1);
    won.nWinner = 1;
    StatusState dealing;
    dealing.bLoading = true;
    struct Case {
        GameKey key;
        StatusState state;
        const char* szText;
    };
    // The order of the checks matters where several answers would fit: Take with 15 pieces and a
    // full hand must ask for a put-down, not for the hand to be emptied onto the board.
    const Case aCases[] = {
        {GameKey::Take, Acting(true, -1), "You hold 15: put one down with R"},
        {GameKey::Take, Acting(true, 7), "You hold 15: put one down with R"},
        {GameKey::Take, Acting(false, 7), "Your hand is full: put its piece on the board first"},
        {GameKey::Take, pending, "The piece is on its way"},
        {GameKey::PutDown, pending, "The piece is on its way"},
        {GameKey::PutDown, Acting(true, -1), "Your hand is empty: lift a piece first"},
        {GameKey::PutDown, Acting(false, -1), "Take a piece first: press T"},
        {GameKey::PutDown, computers, "Wait for your turn"},
        {GameKey::Take, dealing, "Wait for the deal to end"},
        {GameKey::Hint, computers, "Wait for your turn"},
        {GameKey::Take, won, "The game is over: F5 starts a new one"},
        {GameKey::WinLayout, Acting(true, -1), "No win to lay out yet"},
        {GameKey::WinLayout, computers, "No win to lay out yet"},
        {GameKey::Lift, Acting(true, -1), "Nothing to lift here"},
        {GameKey::Place, computers, "Your hand is empty: lift a piece first"},
        // Nothing to say: the key did what it does, or cannot have failed in this state.
        {GameKey::Lift, Acting(true, 7), ""},
        {GameKey::Place, Acting(true, 7), ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szText);
        EXPECT_EQ(IgnoredKeyText(c.key, c.state), c.szText);
    }
}

TEST(StatusNotice, StandsForAMomentAndOnlyInItsState)
{
    const StatusState state = Acting(true, -1);
    StatusNotice notice;
    // Before the first Show there is nothing to return, whatever the state.
    EXPECT_EQ(notice.Current(state, 0.0), nullptr);
    notice.Show("Nothing to lift here", state, 1000.0);
    ASSERT_NE(notice.Current(state, 1000.0), nullptr);
    // The end is exclusive: one millisecond before it the text still stands, and exactly at it the
    // text is gone.
    EXPECT_EQ(*notice.Current(state, 1000.0 + StatusNotice::kLastsMilliseconds - 1.0),
              "Nothing to lift here");
    EXPECT_TRUE(notice.IsPending(1000.0 + StatusNotice::kLastsMilliseconds - 1.0));
    EXPECT_EQ(notice.Current(state, 1000.0 + StatusNotice::kLastsMilliseconds), nullptr);
    EXPECT_FALSE(notice.IsPending(1000.0 + StatusNotice::kLastsMilliseconds));
    // Only 1 ms has passed, so time is not the reason for the null: the hand went from -1 to 7.
    EXPECT_EQ(notice.Current(Acting(true, 7), 1001.0), nullptr) << "the hand changed: the answer is stale";
    // The time the frame loop may sleep: up to the end, rounded up so the frame then finds it gone.
    EXPECT_EQ(notice.MillisecondsLeft(1000.0), static_cast<int32_t>(StatusNotice::kLastsMilliseconds));
    // A quarter of a millisecond left gives 1. Rounded down to 0, the loop would wake while the
    // notice still stood.
    EXPECT_EQ(notice.MillisecondsLeft(1000.0 + StatusNotice::kLastsMilliseconds - 0.25), 1);
    // -1 means there is nothing to wait for, which keeps it apart from a wait of zero.
    EXPECT_EQ(notice.MillisecondsLeft(1000.0 + StatusNotice::kLastsMilliseconds), -1);
}
