#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Hint.h"
#include "game/SavedGame.h"
#include "tests/app/GameDriver.h"
#include "tests/app/TwoPlayerGame.h"
#include "tests/game/PieceNotation.h"
#include "tests/support/TempFiles.h"

namespace {
using namespace ScanCode;
constexpr const char* kStatisticsKey = "Software\\DirectX AppWizard Apps\\Dorim\\Statistics";

// 14 pieces that win as runs R1-R3, R9-R13, B4-B6 and a set of 7s, and a stray amber 12.
constexpr const char* kWinsWithoutY12 = "R1 R2 R3 Y7 L7 B7 R9 R10 R11 R12 R13 B4 B5 B6 Y12";

class GameAppHint : public ::testing::Test {
protected:
    // Starts the game on the saved one and waits for the human's step.
    std::unique_ptr<GameDriver> Resume(const SavedGame& saved)
    {
        m_Folder.Write("saved-game.txt", FormatSavedGame(saved));
        return Restart();
    }
    std::unique_ptr<GameDriver> Restart()
    {
        auto pGame = std::make_unique<GameDriver>(false);
        std::string sFolder = m_Folder.Path("");
        sFolder.pop_back();
        pGame->Platform().Settings().SetFolder(sFolder);
        EXPECT_TRUE(Succeeded(pGame->Platform().CreateWindowAndDevice(pGame->App())));
        EXPECT_TRUE(pGame->FramesUntil(
            [&] { return pGame->Board(0).IsWaitingForPutDown() || pGame->Board(0).IsWaitingForTake(); }));
        return pGame;
    }
    static std::string LeftStatus(GameDriver& game)
    {
        game.Device().ClearLog();
        game.Frame();
        bool bPanel = false;  // the status line's panel runs along the bottom; its text follows it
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
    static int32_t SlotOf(PlayerBoard& board, int32_t nId)
    {
        for (int32_t s = 0; s < kSlotCount; ++s) {
            if (board.GetSlot(s) == nId) {
                return s;
            }
        }
        return -1;
    }
    static uint32_t Stored(GameDriver& game, const std::string& sName)
    {
        return game.Platform().Settings().FindDword(kStatisticsKey, sName).value_or(0xFFFFFFFFu);
    }
    TempFiles m_Folder;
};

TEST(Hint, PiecesAreNamedInTheWordsOfTheGame)
{
    const std::vector<int32_t> anIds = ParseSlots("R7 Y13 L1 B10 J R7");
    const char* aszWords[] = {"red 7", "amber 13", "blue 1", "black 10", "joker", "red 7"};
    for (size_t i = 0; i < anIds.size(); ++i) {
        EXPECT_EQ(PieceWords(anIds[i]), aszWords[i]);
    }
}

// H at the put-down: the evaluator's piece named and raised, " - then your board can win" only
// when the rest can; the text stands until the state changes, and every H counts.
TEST_F(GameAppHint, HAtThePutDownNamesAndRaisesThePiece)
{
    struct Case {
        const char* szHuman;
        const char* szRow0;
        const char* szRow1;
        std::vector<std::string> asTexts;  // any of these is right
    };
    const Case aCases[] = {
        {kWinsWithoutY12, "L1", "L2", {"Hint: press W, then R to win"}},
        // Two pairs; every B3 and B6 lies face up, so the black pair is the one to break.
        {"R1 R2 R3 Y7 L7 B7 R9 R10 R11 R12 B4 B5 L1 L2 Y12",
         "B3 B3",
         "B6 B6",
         {"Hint: put down the black 4", "Hint: put down the black 5"}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szHuman);
        auto pGame = Resume(TwoPlayerGame(SavedStep::HumanPutDown, c.szHuman, c.szRow0, c.szRow1));
        GameDriver& game = *pGame;
        ASSERT_TRUE(game.Board(0).IsWaitingForPutDown());
        const std::string sBefore = LeftStatus(game);
        EXPECT_EQ(sBefore, "Lift a piece and press R to put it down");
        game.Tap(H);
        const std::string sHint = LeftStatus(game);
        EXPECT_NE(std::find(c.asTexts.begin(), c.asTexts.end(), sHint), c.asTexts.end()) << sHint;
        const int32_t nRaised = game.Board(0).GetRaisedPiece();
        ASSERT_NE(SlotOf(game.Board(0), nRaised), -1);
        if (sHint.rfind("Hint: put down the ", 0) == 0) {
            EXPECT_EQ("Hint: put down the " + PieceWords(nRaised), sHint);
        } else {
            EXPECT_EQ(PieceWords(nRaised), "amber 12");
        }
        const int32_t nSlot = SlotOf(game.Board(0), nRaised);
        const Vector3 vAt = game.App().m_Table.GetPiece(nRaised).GetPosition();
        EXPECT_GT(vAt.y, PlayerBoard::SlotPosition(nSlot).y + 1.0f) << "raised out of its slot";
        EXPECT_EQ(game.App().m_nHints, 1);
        game.Frames(3);
        EXPECT_EQ(LeftStatus(game), sHint) << "the hint stays while the state does";
        game.Tap(H);
        EXPECT_EQ(game.App().m_nHints, 2);

        // The hinted piece goes down: the state changes, and with it the hint and the mark.
        game.LiftFrom(nSlot);
        game.Tap(R);
        EXPECT_NE(LeftStatus(game), sHint);
        EXPECT_EQ(game.Board(0).GetRaisedPiece(), kNoPiece);
    }
}

TEST_F(GameAppHint, HWhileTheHumanMayTakeSaysHowManyPiecesAreMissing)
{
    struct Case {
        const char* szHuman;
        const char* szText;
    };
    const Case aCases[] = {
        {"R1 R2 R3 Y7 L7 B7 R9 R10 R11 R12 R13 B4 B5 Y12", "Hint: your board needs 1 more piece"},
        {"R5 Y5 L5 B5 R7 Y7 L7 R9 Y9 L9 R11 Y11 L11 B11", "Hint: your board needs 2 more pieces"},
        {"R1 R2 R3 Y7 L7 B7 R9 R10 R11 R12 R13 B4 B5 B6", "Hint: your board needs no more pieces"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szHuman);
        auto pGame = Resume(TwoPlayerGame(SavedStep::HumanTake, c.szHuman, "L13", "Y13"));
        GameDriver& game = *pGame;
        ASSERT_TRUE(game.Board(0).IsWaitingForTake());
        game.LiftFrom(0);  // a piece in the hand still counts among the 14
        game.Tap(H);
        EXPECT_EQ(LeftStatus(game), c.szText);
        EXPECT_EQ(game.Board(0).GetRaisedPiece(), kNoPiece);
        game.PutInto(0);
        game.Tap(T);
        EXPECT_NE(LeftStatus(game), c.szText) << "the take changed the state";
    }
}

// W lays the 14 out to win and hands over the hinted piece, whatever the hand held, so that R
// wins; the hint it gave is counted, also across an exit and a resume, and keeps the win out of
// "won without hints".
TEST_F(GameAppHint, WThenRWinsAndTheHintIsCountedAcrossAResume)
{
    const int32_t nY12 = ParseSlots("Y12")[0];
    for (int32_t nLifted : {-1, 3, 14}) {  // nothing, Y7 or the stray Y12 in the hand
        SCOPED_TRACE(nLifted);
        auto pGame = Resume(TwoPlayerGame(SavedStep::HumanPutDown, kWinsWithoutY12, "L1", "L2"));
        GameDriver& game = *pGame;
        if (nLifted != -1) {
            game.LiftFrom(nLifted);
        }
        game.Tap(W);
        PlayerBoard& board = game.Board(0);
        EXPECT_EQ(game.App().m_Hand.m_nPiece, nY12);
        EXPECT_EQ(board.CountPieces(), 14);
        EXPECT_EQ(board.IsWinning(), 1) << FormatSlots(board);
        EXPECT_EQ(LeftStatus(game), "Press R to put down the amber 12");
        game.Input().Press(R);
        // The frame of the winning put-down says so, before the human's thread has had its say.
        EXPECT_EQ(LeftStatus(game), "You win! F5: new game");
        game.Input().Release(R);
        ASSERT_TRUE(game.FramesUntil([&] { return game.App().m_nWinner.Load() == 0; }));
    }
    {
        auto pGame = Resume(TwoPlayerGame(SavedStep::HumanPutDown, kWinsWithoutY12, "L1", "L2"));
        pGame->Tap(W);
        pGame->Frame();  // the quiet point's save
        pGame->Platform().CloseWindow(pGame->App());
    }
    auto pGame = Restart();
    GameDriver& game = *pGame;
    EXPECT_EQ(game.App().m_nHints, 1);
    game.Tap(W);  // the resumed game put the hand's piece back on the board
    EXPECT_EQ(game.App().m_nHints, 2);
    game.Tap(R);
    ASSERT_TRUE(game.FramesUntil([&] { return game.App().m_nWinner.Load() == 0; }));
    EXPECT_EQ(Stored(game, "Won2"), 1u);
    EXPECT_EQ(Stored(game, "WonNoHints2"), 0u);
    EXPECT_EQ(game.App().m_Statistics.WonWithoutHints(2), 0);
}

// At the take a board that wins as it stands is laid out by W; the piece taken next is the one R
// puts down, and the board wins.
TEST_F(GameAppHint, WAtTheTakeThenTAndRWins)
{
    auto pGame = Resume(
        TwoPlayerGame(SavedStep::HumanTake, "R1 R2 R3 Y7 L7 B7 R9 R10 R11 R12 R13 B4 B5 B6", "L13", "Y13"));
    GameDriver& game = *pGame;
    game.LiftFrom(4);
    game.Tap(W);
    EXPECT_EQ(game.App().m_Hand.m_nPiece, kNoPiece);
    EXPECT_EQ(game.Board(0).IsWinning(), 1) << FormatSlots(game.Board(0));
    game.Tap(T);
    ASSERT_TRUE(game.FramesUntil([&] { return game.Board(0).IsWaitingForPutDown(); }));
    game.Tap(R);
    ASSERT_TRUE(game.FramesUntil([&] { return game.App().m_nWinner.Load() == 0; }));
}

TEST_F(GameAppHint, AWinWithoutAHintIsCountedApart)
{
    auto pGame = Resume(TwoPlayerGame(SavedStep::HumanPutDown, kWinsWithoutY12, "L1", "L2"));
    GameDriver& game = *pGame;
    // Laid out by hand (the test's), not by W: runs, the set, then the stray piece alone.
    const std::vector<int32_t> anLayout =
        ParseSlots("R1 R2 R3 _ R9 R10 R11 R12 R13 _ B4 B5 B6 _ Y7 L7 B7 _ Y12");
    SlotLayout layout{};
    layout.fill(kNoPiece);
    std::copy(anLayout.begin(), anLayout.end(), layout.begin());
    game.Board(0).Arrange(layout);
    game.LiftFrom(18);
    game.Tap(R);
    ASSERT_TRUE(game.FramesUntil([&] { return game.App().m_nWinner.Load() == 0; }));
    EXPECT_EQ(Stored(game, "Won2"), 1u);
    EXPECT_EQ(Stored(game, "WonNoHints2"), 1u);
    EXPECT_EQ(game.App().m_Statistics.WonWithoutHints(2), 1);
    EXPECT_EQ(game.App().m_Statistics.WonWithoutHints(3), 0);
}

// W without a winning layout names the piece and moves nothing; neither key acts outside the
// human's moves (during the deal, with the piece taken but not yet asked for).
TEST_F(GameAppHint, NoLayoutNoMove)
{
    auto pGame = Resume(TwoPlayerGame(SavedStep::HumanPutDown,
                                      "R1 R2 R3 Y7 L7 B7 R9 R10 R11 R12 B4 B5 L1 L2 Y12", "B3 B3", "B6 B6"));
    GameDriver& game = *pGame;
    const std::string sBefore = FormatSlots(game.Board(0));
    game.Tap(W);
    EXPECT_EQ(FormatSlots(game.Board(0)), sBefore);
    EXPECT_EQ(game.App().m_nHints, 1);
    EXPECT_EQ(LeftStatus(game), "No win to lay out yet");
    EXPECT_EQ(game.App().m_sHint.rfind("Hint: put down the black ", 0), 0u) << "shown once the answer goes";

    GameDriver dealing(true, 1.0);  // at full time the deal lasts seconds
    ASSERT_EQ(dealing.App().m_bLoading, 1);
    dealing.Tap(H);
    dealing.Tap(W);
    EXPECT_EQ(dealing.App().m_nHints, 0);
    EXPECT_TRUE(dealing.App().m_sHint.empty());
    EXPECT_EQ(dealing.App().m_bLoading, 1);
}
// The human who takes the stock's last piece still puts it down, and that may win: the game ends
// as a win, counted once, not as a stock-out in the moment before the human's thread answers T.
TEST_F(GameAppHint, TheStocksLastPieceCanStillWin)
{
    // Three players (with two the stock is always even at the human's take, and the computer takes
    // the last piece): the human's winning 14, the computers' 14 each, 21 put-downs in every row and
    // one piece in the stock.
    const std::vector<int32_t> anHuman = ParseSlots("R1 R2 R3 Y7 L7 B7 R9 R10 R11 R12 R13 B4 B5 B6");
    std::vector<int32_t> anRest;
    for (int32_t nId = 0; nId < kPieceCount; ++nId) {
        if (std::find(anHuman.begin(), anHuman.end(), nId) == anHuman.end()) {
            anRest.push_back(nId);
        }
    }
    SavedGame saved;
    saved.m_nPlayers = 3;
    saved.m_Step = SavedStep::HumanTake;
    saved.m_aBoards.assign(3, {});
    for (auto& board : saved.m_aBoards) {
        board.fill(kNoPiece);
    }
    std::copy(anHuman.begin(), anHuman.end(), saved.m_aBoards[0].begin());
    size_t nNext = 0;
    for (size_t p = 1; p < 3; ++p) {
        for (size_t s = 0; s < 14; ++s) {
            saved.m_aBoards[p][s] = anRest[nNext++];
        }
    }
    for (size_t i = 0; i < 63; ++i) {
        saved.m_aRows[i % 3].push_back(anRest[nNext++]);
    }
    saved.m_anOrder.fill(kNoPiece);
    saved.m_anOrder[0] = anRest[nNext++];
    saved.m_nRemaining = 1;
    ASSERT_EQ(nNext, anRest.size());
    std::string sWhy;
    ASSERT_TRUE(CheckSavedGame(saved, &sWhy)) << sWhy;
    auto pGame = Resume(saved);
    GameDriver& game = *pGame;
    ASSERT_TRUE(game.UntilHumanMayTake());
    game.Tap(W);  // the 14 win as they stand once laid out; the last piece goes down with R
    game.Tap(T);  // the frame after it may come before the human's thread has answered
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    EXPECT_FALSE(game.App().m_bGameOver) << "the taken piece is still to be put down";
    game.Tap(R);
    ASSERT_TRUE(game.FramesUntil([&] { return game.App().m_nWinner.Load() == 0; }));
    EXPECT_EQ(Stored(game, "Won3"), 1u);
    EXPECT_EQ(Stored(game, "NoWinner3"), 0u) << "never counted as a stock-out";
    EXPECT_EQ(Stored(game, "Played3"), 1u);
}

// A resumed game plays with the computers it was saved with, whatever the menu now says.
TEST_F(GameAppHint, AResumedGameKeepsItsComputersLevel)
{
    for (ComputerLevel level : {ComputerLevel::Strong, ComputerLevel::Classic}) {
        SetComputerLevel(level == ComputerLevel::Strong ? ComputerLevel::Classic : ComputerLevel::Strong);
        auto pGame = Resume(TwoPlayerGame(
            SavedStep::HumanTake, "R1 R2 R3 Y7 L7 B7 R9 R10 R11 R12 R13 B4 B5 Y12", "L13", "Y13", level));
        EXPECT_EQ(pGame->Board(1).GetLevel(), level) << ComputerLevelName(level);
    }
    SetComputerLevel(ComputerLevel::Classic);
}

// The save holds the pace the game is played at, and no more hints than the game has had steps:
// the opening put-down, the take and this put-down make three, however often H was pressed.
TEST_F(GameAppHint, TheSaveHoldsThePaceAndAtMostAHintAStep)
{
    auto pGame = Resume(TwoPlayerGame(SavedStep::HumanPutDown, kWinsWithoutY12, "L1", "L2"));
    GameDriver& game = *pGame;
    game.App().SetPreference(kPreferPace, static_cast<int32_t>(Pace::Relaxed));
    for (int i = 0; i < 4; ++i) {
        game.Tap(H);
    }
    EXPECT_EQ(game.App().m_nHints, 4);
    game.Frame();
    std::ifstream in(m_Folder.Path("saved-game.txt"));
    std::ostringstream text;
    text << in.rdbuf();
    SavedGame saved;
    std::string sWhy;
    ASSERT_TRUE(ParseSavedGame(text.str(), &saved, &sWhy)) << sWhy << "\n" << text.str();
    EXPECT_EQ(saved.m_nHints, 3);
    EXPECT_EQ(saved.m_nPace, static_cast<int32_t>(Pace::Relaxed));
    game.App().SetPreference(kPreferPace, static_cast<int32_t>(Pace::Normal));
}
}  // namespace
