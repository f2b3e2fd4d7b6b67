#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/app/GameDriver.h"

namespace {
using namespace ScanCode;
constexpr const char* kStatisticsKey = "Software\\DirectX AppWizard Apps\\Dorim\\Statistics";
constexpr const char* kQuestion = "Abandon this game? Enter: yes, Esc: no";

uint32_t Stored(GameDriver& game, const std::string& sName)
{
    return game.Platform().Settings().FindDword(kStatisticsKey, sName).value_or(0u);
}

bool Drawn(GameDriver& game, const std::string& sText)
{
    game.Device().ClearLog();
    game.Frame();
    const std::vector<std::string> texts = game.Device().DrawnTexts();
    return std::find(texts.begin(), texts.end(), sText) != texts.end();
}

enum class Ask { Menu, MenuForTwo, F5 };

// Holds the key that asks down for one frame: at time scale 0 a new deal can end by the next.
void PressAndHold(GameDriver& game, uint8_t nKey)
{
    game.Input().Press(nKey);
    game.Frame();
}

void Release(GameDriver& game, uint8_t nKey)
{
    game.Input().Release(nKey);
    game.Frame();
}

// Everything up to the key that asks; returns that key.
uint8_t LeadUpTo(GameDriver& game, Ask ask)
{
    if (ask == Ask::F5) {
        return F5;
    }
    game.Tap(Escape);
    if (ask == Ask::MenuForTwo) {
        game.Tap(Down);
        game.Tap(Left);
        game.Tap(Up);
    }
    return Enter;
}

void AskForANewGame(GameDriver& game, Ask ask)
{
    game.Tap(LeadUpTo(game, ask));
}
}  // namespace

// New Game and F5 during a game ask first; while they ask no other key acts and the game stays
// as it was; Esc keeps it, Enter counts it abandoned and deals the game asked for.
TEST(GameAppAbandon, NewGameAndF5AskAndTheAnswerDecides)
{
    struct Case {
        Ask ask;
        bool bYes;
        int32_t nNewPlayers;
    };
    const Case cases[] = {
        {Ask::Menu, false, 3}, {Ask::Menu, true, 3},        {Ask::F5, false, 3},
        {Ask::F5, true, 3},    {Ask::MenuForTwo, false, 3}, {Ask::MenuForTwo, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.ask)) + (c.bYes ? " yes" : " no"));
        GameDriver game;
        GameApp& app = game.App();
        ASSERT_TRUE(game.UntilHumanMustPutDown());
        const std::array<int32_t, kSlotCount> anBefore = game.Slots(0);
        const int32_t nRemaining = app.m_Table.m_nRemaining.Load();

        AskForANewGame(game, c.ask);
        EXPECT_TRUE(app.IsShown(app.m_AbandonQuestion));
        EXPECT_EQ(app.m_bMenu, 0);
        EXPECT_TRUE(Drawn(game, kQuestion));
        // Nothing else acts: not O, not R with a lifted piece, not F5 again, not the mouse.
        game.LiftFrom(14);
        for (uint8_t nKey : {O, R, T, F5, M}) {
            game.Tap(nKey);
        }
        EXPECT_TRUE(app.IsShown(app.m_AbandonQuestion));
        EXPECT_EQ(app.m_Hand.m_nPiece, -1);
        EXPECT_EQ(game.Slots(0), anBefore);
        EXPECT_TRUE(game.Board(0).IsWaitingForPutDown());
        EXPECT_EQ(app.GetFlights().GetCount(), 0u);
        EXPECT_EQ(app.m_nPlayers, 3);

        PressAndHold(game, c.bYes ? Enter : Escape);
        EXPECT_EQ(app.m_bLoading, c.bYes ? 1 : 0);
        Release(game, c.bYes ? Enter : Escape);
        EXPECT_FALSE(app.IsShown(app.m_AbandonQuestion));
        EXPECT_FALSE(Drawn(game, kQuestion));
        EXPECT_EQ(app.m_bMenu, 0) << "Esc answers the question and opens no menu";
        EXPECT_EQ(Stored(game, "Abandoned3"), c.bYes ? 1u : 0u);
        EXPECT_EQ(Stored(game, "Played3"), c.bYes ? 1u : 0u);
        EXPECT_EQ(app.m_nPlayers, c.nNewPlayers);
        if (!c.bYes) {
            EXPECT_EQ(app.m_bLoading, 0);
            EXPECT_EQ(game.Slots(0), anBefore);
            EXPECT_EQ(app.m_Table.m_nRemaining.Load(), nRemaining);
            EXPECT_TRUE(GetPlayerThread(0).IsStarted());
            // The kept game plays on: the opening put-down still passes the turn.
            game.LiftFrom(14);
            game.Tap(R);
            EXPECT_TRUE(game.UntilHumanMayTake());
            continue;
        }
        ASSERT_TRUE(game.UntilHumanMustPutDown());
        EXPECT_EQ(app.m_Table.m_nRemaining.Load(), 105 - 14 * c.nNewPlayers);
        EXPECT_EQ(app.m_Table.m_PutDowns.Count(), 0);
    }
}

// Nothing to abandon during the deal, after a win or after the stock ran out: New Game and F5
// deal at once, and only the game's own end is counted.
TEST(GameAppAbandon, NoQuestionWithoutAGameInProgress)
{
    enum class State { Dealing, ComputerWon, StockOut };
    for (State state : {State::Dealing, State::ComputerWon, State::StockOut}) {
        for (Ask ask : {Ask::Menu, Ask::F5}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(state)) + "/" +
                         std::to_string(static_cast<int>(ask)));
            GameDriver game;
            GameApp& app = game.App();
            if (state == State::ComputerWon) {
                ASSERT_TRUE(game.UntilHumanMustPutDown());
                game.Board(1).m_bWon = 1;  // as player 1's thread reports a win
                game.Frame();
                ASSERT_EQ(app.m_nWinner.Load(), 1);
            } else if (state == State::StockOut) {
                ASSERT_TRUE(game.UntilHumanMustPutDown());
                game.LiftFrom(14);
                game.Tap(R);
                ASSERT_TRUE(game.UntilHumanMayTake());
                app.m_Table.m_nRemaining = 0;  // the human is due to take from an empty stock
                game.Frame();
                ASSERT_EQ(Stored(game, "NoWinner3"), 1u);
            }
            const uint8_t nKey = LeadUpTo(game, ask);
            PressAndHold(game, nKey);
            EXPECT_FALSE(app.IsShown(app.m_AbandonQuestion));
            EXPECT_EQ(app.m_bLoading, 1);
            EXPECT_EQ(app.m_nWinner.Load(), -1);
            EXPECT_EQ(Stored(game, "Abandoned3"), 0u);
            EXPECT_EQ(Stored(game, "Played3"), state == State::Dealing ? 0u : 1u);
            Release(game, nKey);
        }
    }
}

// A game that ends while the question is shown has nothing left to abandon: the question goes,
// the end is counted as it came, and a late Enter starts nothing.
TEST(GameAppAbandon, AGameEndingUnderTheQuestionDropsIt)
{
    GameDriver game;
    GameApp& app = game.App();
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    game.Tap(F5);
    ASSERT_TRUE(app.IsShown(app.m_AbandonQuestion));
    game.Board(2).m_bWon = 1;
    game.Frame();
    EXPECT_FALSE(app.IsShown(app.m_AbandonQuestion));
    EXPECT_EQ(app.m_nWinner.Load(), 2);
    game.Tap(Enter);
    EXPECT_EQ(app.m_bLoading, 0);
    EXPECT_EQ(Stored(game, "Lost3"), 1u);
    EXPECT_EQ(Stored(game, "Abandoned3"), 0u);
    EXPECT_EQ(Stored(game, "Played3"), 1u);
}
