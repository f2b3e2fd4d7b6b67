#include <gtest/gtest.h>

#include <algorithm>

#include "app/Hint.h"
#include "core/Clock.h"
#include "game/Pace.h"
#include "tests/app/HumanPlayer.h"
#include "tests/game/PieceNotation.h"

namespace {
using namespace ScanCode;

// The status line's left text of the next frame.
std::string StatusLeft(GameDriver& game)
{
    game.Device().ClearLog();
    game.Frame();
    bool bPanel = false;
    for (const DeviceRecord& record : game.Device().Records()) {
        if (record.call == DeviceCall::FontFillRect &&
            record.rect.nBottom == game.App().GetBackBufferHeight()) {
            bPanel = true;
        } else if (bPanel && record.call == DeviceCall::FontDrawText) {
            return record.text;
        }
    }
    return {};
}

void Taps(GameDriver& game, uint8_t nKey, int32_t nTimes)
{
    for (int32_t i = 0; i < nTimes; ++i) {
        game.Tap(nKey);
    }
}

// The hand to slot nSlot by the arrows alone: to the bottom left corner, then up and along.
void KeyTo(GameDriver& game, int32_t nSlot)
{
    Taps(game, Left, 19);
    game.Tap(Down);
    Taps(game, Up, nSlot / 20);
    Taps(game, Right, nSlot % 20);
}

int32_t Hovered(GameDriver& game)
{
    return game.Board(0).m_nHoverSlot.Load();
}
}  // namespace

// The hand starts over slot 9; each arrow moves it one slot, and it stops at the rack's edges.
TEST(GameAppKeyboard, ArrowsMoveTheHandOneSlotAtATime)
{
    struct Case {
        std::vector<uint8_t> keys;
        int32_t nSlot;
    };
    const Case aCases[] = {
        {{}, 9},
        {{Left}, 8},
        {{Right, Right}, 11},
        {{Up}, 29},
        {{Up, Up, Left}, 28},
        {{Up, Down}, 9},
        {std::vector<uint8_t>(12, Right), 19},
        {std::vector<uint8_t>(12, Left), 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nSlot);
        GameDriver game;
        game.Frame();
        for (uint8_t nKey : c.keys) {
            game.Tap(nKey);
        }
        EXPECT_EQ(Hovered(game), c.nSlot);
    }
    // The mouse goes on from where the keys left the hand: a column is 12 counts.
    GameDriver game;
    game.Tap(Left);
    game.Input().Move(12, 0);
    game.Frame();
    EXPECT_EQ(Hovered(game), 9);
    game.Tap(Up);
    game.Input().Move(0, 20);  // down the board, back to the lower row
    game.Frame();
    EXPECT_EQ(Hovered(game), 9);
}

// Space lifts, swaps and places; a key that does nothing is answered on the status line.
TEST(GameAppKeyboard, SpaceLiftsSwapsAndPlacesAndIdleKeysAreAnswered)
{
    GameDriver game;
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    PlayerBoard& board = game.Board(0);
    GameApp& app = game.App();
    const int32_t nNine = board.GetSlot(9);
    const int32_t nTen = board.GetSlot(10);
    EXPECT_EQ(StatusLeft(game), "You start: lift a piece and press R to put it down");
    EXPECT_EQ(app.MillisecondsUntilChange(), -1);
    game.Tap(R);
    EXPECT_EQ(StatusLeft(game), "Your hand is empty: lift a piece first");
    game.Tap(T);
    EXPECT_EQ(StatusLeft(game), "You hold 15: put one down with R");
    // The answer runs out on its own: the frame loop sleeps until then, not a frame a refresh.
    EXPECT_FALSE(app.IsAnimating());
    EXPECT_GT(app.MillisecondsUntilChange(), 0);
    EXPECT_LE(app.MillisecondsUntilChange(), static_cast<int32_t>(StatusNotice::kLastsMilliseconds));

    game.Tap(Space);
    EXPECT_EQ(app.m_Hand.m_nPiece, nNine);
    EXPECT_EQ(board.GetSlot(9), kNoPiece);
    EXPECT_EQ(StatusLeft(game), "You start: press R to put down the " + PieceWords(nNine));
    game.Tap(Right);
    game.Tap(Space);
    EXPECT_EQ(app.m_Hand.m_nPiece, nTen);
    EXPECT_EQ(board.GetSlot(10), nNine);
    game.Tap(Left);
    game.Tap(Space);
    EXPECT_EQ(app.m_Hand.m_nPiece, kNoPiece);
    EXPECT_EQ(board.GetSlot(9), nTen);
    EXPECT_EQ(board.CountPieces(), 15);

    Taps(game, Right, 6);  // slot 15, the first empty one
    game.Tap(Space);
    EXPECT_EQ(StatusLeft(game), "Nothing to lift here");
    game.Tap(Left);
    game.Tap(Space);
    game.Tap(R);
    EXPECT_EQ(board.CountPieces(), 14);
    EXPECT_NE(StatusLeft(game), "Nothing to lift here") << "the answer went with its state";
}

// R or T while the taken piece is on its way to the human (the pause after the take).
TEST(GameAppKeyboard, KeysDuringThePauseAfterTheTakeAreAnswered)
{
    GameDriver game(true, 0.0, [](MemorySettingsStore& store) {
        store.PutDword(kSettingsKeyPath, "Pace", static_cast<uint32_t>(Pace::Quick));
    });
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    game.Tap(Space);
    game.Tap(R);
    ASSERT_TRUE(game.UntilHumanMayTake());
    SetTimeScale(1.0);
    game.Tap(T);
    game.Tap(R);
    EXPECT_EQ(StatusLeft(game), "The piece is on its way");
    EXPECT_EQ(game.Board(0).CountPieces(), 14) << "nothing was put down";
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    SetTimeScale(0.0);
    EXPECT_EQ(StatusLeft(game), "Press R to put down the " + PieceWords(game.App().m_Hand.m_nPiece));
}

// I sorts the rack by colour and P by value, the same pieces in both.
TEST(GameAppKeyboard, SortKeysOrderTheRack)
{
    GameDriver game;
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    PlayerBoard& board = game.Board(0);
    auto Kinds = [&](bool bByColour) {
        std::vector<int32_t> anKinds;
        for (int32_t s = 0; s < kSlotCount; ++s) {
            const int32_t nId = board.GetSlot(s);
            if (nId != kNoPiece) {
                const int32_t nKind = bByColour ? PieceColour(nId) * 13 + PieceValue(nId)
                                                : PieceValue(nId) * 4 + PieceColour(nId);
                anKinds.push_back(IsJoker(nId) ? 1000 : nKind);
            }
        }
        return anKinds;
    };
    for (bool bByColour : {true, false}) {
        game.Tap(bByColour ? I : P);
        const std::vector<int32_t> anKinds = Kinds(bByColour);
        EXPECT_EQ(anKinds.size(), 15u);
        EXPECT_TRUE(std::is_sorted(anKinds.begin(), anKinds.end())) << FormatSlots(board);
    }
}

// Whole games with the keys alone: T to take, W to lay out a win when there is one, else the
// hand moved by the arrows, Space to lift and R to put down. No mouse count, no button.
TEST(GameAppKeyboard, AWholeGameWithTheKeysAlone)
{
    bool bSawEnd = false;
    for (int32_t nClock = 0; nClock < 3; ++nClock) {
        SCOPED_TRACE(nClock);
        SetClockForTests([nClock] { return nClock * 311; });
        GameDriver game;
        GameApp& app = game.App();
        PlayerBoard& board = game.Board(0);
        game.Device().SetRecording(false);
        Outcome outcome = Outcome::Stuck;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (outcome == Outcome::Stuck && std::chrono::steady_clock::now() < deadline) {
            game.Frame();
            if (app.m_nWinner.Load() != -1) {
                outcome = Outcome::Won;
            } else if (board.IsWaitingForTake() && app.m_Table.m_nRemaining.Load() == 0) {
                outcome = Outcome::Exhausted;
            } else if (board.IsWaitingForTake()) {
                game.Tap(T);
            } else if (board.IsWaitingForPutDown() &&
                       board.CountPieces() + (app.m_Hand.m_nPiece == kNoPiece ? 0 : 1) == 15) {
                // (Right after R the flags still say put-down until the human's thread moves on.)
                game.Tap(W);
                if (app.m_Hand.m_nPiece == kNoPiece) {
                    game.Tap(O);
                    KeyTo(game, HighestOccupied(board));
                    game.Tap(Space);
                }
                game.Tap(R);
            }
            std::this_thread::yield();
        }
        ASSERT_NE(outcome, Outcome::Stuck) << FormatSlots(board) << " hand " << app.m_Hand.m_nPiece;
        EXPECT_EQ(app.m_Hand.m_nPiece, kNoPiece);
        bSawEnd = true;
    }
    SetClockForTests({});
    EXPECT_TRUE(bSawEnd);
}
