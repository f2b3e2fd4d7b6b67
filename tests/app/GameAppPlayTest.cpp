#include <gtest/gtest.h>

#include "core/Clock.h"
#include "tests/app/GameDriver.h"
#include "view/CameraFlights.h"

namespace {
using namespace ScanCode;

enum class Outcome { Won, Exhausted, Stuck };

int32_t HighestOccupied(PlayerBoard& board)
{
    int32_t nHighest = -1;
    for (int32_t s = 0; s < kSlotCount; ++s) {
        nHighest = board.GetSlot(s) != -1 ? s : nHighest;
    }
    return nHighest;
}

int32_t LowestEmpty(PlayerBoard& board)
{
    for (int32_t s = 0; s < kSlotCount; ++s) {
        if (board.GetSlot(s) == -1) {
            return s;
        }
    }
    return -1;
}

// The human plays like the computers: take, put the piece on the board, order, put the last down.
// Each step looks at the board afresh, since the human's thread moves on between frames.
Outcome PlayOneGame(GameDriver& game)
{
    GameApp& app = game.App();
    PlayerBoard& board = game.Board(0);
    game.Device().SetRecording(false);  // thousands of frames; only the last one is looked at
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        game.Frame();
        if (app.m_nWinner.Load() != -1) {
            return Outcome::Won;
        }
        const int32_t nCount = board.CountPieces();
        if (app.m_Hand.m_nPiece != -1) {
            if (board.IsWaitingForPutDown() && nCount == 14) {
                game.Tap(R);
            } else {
                game.PutInto(LowestEmpty(board));
            }
        } else if (board.IsWaitingForTake()) {
            if (app.m_Table.m_nRemaining.Load() == 0) {
                return Outcome::Exhausted;  // the human cannot take: the game has stopped
            }
            game.Tap(T);
        } else if (board.IsWaitingForPutDown() && nCount == 15) {
            game.Tap(O);
            game.LiftFrom(HighestOccupied(board));
        }
        std::this_thread::yield();
    }
    return Outcome::Stuck;
}
}  // namespace

TEST(GameAppPlay, WholeGamesEndInAWinOrAnEmptyStock)
{
    bool bSawWin = false;
    bool bSawExhausted = false;
    for (int32_t nClock = 0; nClock < 40 && !(bSawWin && bSawExhausted); ++nClock) {
        SetClockForTests([nClock] { return (nClock * 37) % 1000; });
        GameDriver game;
        const Outcome outcome = PlayOneGame(game);
        ASSERT_NE(outcome, Outcome::Stuck) << "clock " << nClock;
        GameApp& app = game.App();
        game.Device().SetRecording(true);
        game.Frame();
        const std::vector<std::string> texts = game.Device().DrawnTexts();
        if (outcome == Outcome::Won) {
            bSawWin = true;
            const int32_t nWinner = app.m_nWinner.Load();
            ASSERT_GE(nWinner, 0);
            ASSERT_LT(nWinner, 3);
            EXPECT_EQ(game.Board(nWinner).m_bWon.Load(), 0);  // seen and cleared
            EXPECT_EQ(game.Board(nWinner).CountPieces(), 14);
            EXPECT_EQ(game.Board(nWinner).IsWinning(), 1);
            const std::string sResult = nWinner == 0 ? "Congratulation! You Win!" : "Sorry! You Lost!";
            EXPECT_NE(std::find(texts.begin(), texts.end(), sResult), texts.end());
            EXPECT_GE(app.GetFlights().GetCount(), 1u);
            ASSERT_TRUE(game.FramesUntil([&] { return app.GetFlights().AllFinished(); }));
            std::lock_guard<std::mutex> lock(app.GetCameraMutex());
            EXPECT_LE(Length(FlightTarget(nWinner) - app.m_Camera.GetEye()), 1.0f);
        } else {
            bSawExhausted = true;
            EXPECT_EQ(app.m_nWinner.Load(), -1);
            EXPECT_EQ(std::count(texts.begin(), texts.end(), "Sorry! You Lost!"), 0);
            EXPECT_EQ(std::count(texts.begin(), texts.end(), "Congratulation! You Win!"), 0);
        }
    }
    SetClockForTests({});
    EXPECT_TRUE(bSawWin);
    EXPECT_TRUE(bSawExhausted);
}
