/*
 * Plays complete games one after another, each under its own fixed clock, until both endings have
 * been seen: a win and an empty stock. After each game one recorded frame shows whether the result
 * text fits the ending, and after a win the camera must come to rest at the winner.
 */
#include <gtest/gtest.h>

#include "core/Clock.h"
#include "tests/app/GameDriver.h"
#include "tests/app/HumanPlayer.h"
#include "view/CameraFlights.h"

TEST(GameAppPlay, WholeGamesEndInAWinOrAnEmptyStock)
{
    bool bSawWin = false;
    bool bSawExhausted = false;
    for (int32_t nClock = 0; nClock < 40 && !(bSawWin && bSawExhausted); ++nClock) {
        // The clock stands still at a different value for each game: 0, 37, 74 and so on, with 28
        // giving 1036 % 1000 = 36.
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
            // The winner has already put down its extra piece, so the winning rack holds 14.
            EXPECT_EQ(game.Board(nWinner).CountPieces(), 14);
            EXPECT_EQ(game.Board(nWinner).IsWinning(), 1);
            const std::string sResult = nWinner == 0 ? "Congratulation! You Win!" : "Sorry! You Lost!";
            EXPECT_NE(std::find(texts.begin(), texts.end(), sResult), texts.end());
            EXPECT_GE(app.GetFlights().GetCount(), 1u);
            ASSERT_TRUE(game.FramesUntil([&] { return app.GetFlights().AllFinished(); }));
            // Locked only after the wait, so the frames above run without this lock.
            std::lock_guard<std::mutex> lock(app.GetCameraMutex());
            EXPECT_LE(Length(FlightTarget(nWinner) - app.m_Camera.GetEye()), 1.0f);
        } else {
            bSawExhausted = true;
            EXPECT_EQ(app.m_nWinner.Load(), -1);
            EXPECT_EQ(std::count(texts.begin(), texts.end(), "Sorry! You Lost!"), 0);
            EXPECT_EQ(std::count(texts.begin(), texts.end(), "Congratulation! You Win!"), 0);
        }
    }
    // Removes the fixed clock so that later tests do not run under it.
    SetClockForTests({});
    EXPECT_TRUE(bSawWin);
    EXPECT_TRUE(bSawExhausted);
}
