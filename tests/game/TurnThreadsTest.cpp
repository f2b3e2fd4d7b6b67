#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "core/Clock.h"
#include "core/GameSleep.h"
#include "game/TurnThreads.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Watchdog.h"

namespace {
using Clock = std::chrono::steady_clock;

class TurnThreadsTest : public TurnSequenceTest {};

// Polls fnDone with the driver playing the human (or only watching), failing after the timeout.
template <typename Fn>
bool DriveUntil(GameHarness& game, Fn fnDone, bool bPlay = true)
{
    const std::chrono::seconds timeout(20);
    const auto deadline = Clock::now() + timeout;
    while (!fnDone()) {
        if (Clock::now() > deadline) {
            ADD_FAILURE() << "condition not reached in time";
            return false;
        }
        if (bPlay) {
            game.m_Driver.Step();
        }
        std::this_thread::yield();
    }
    return true;
}

bool HumanAtOpeningPutDown(GameHarness& game)
{
    return game.m_aBoards[0].IsWaitingForPutDown() && game.m_aBoards[0].CountPieces() == 15;
}

TEST_F(TurnThreadsTest, EveryPlayerGetsTwoStacksStartingAfterTheTurnedUpPiecesStack)
{
    // Face 13 deals from stack 13 on: with 4 players the stacks 13, 14, 0, 1, 2, 3, 4, 5.
    GameHarness game(4);
    game.SetUp(103);
    std::vector<int32_t> anStock(game.m_pTable->m_anOrder, game.m_pTable->m_anOrder + kPieceCount);
    game.StartThreads();
    ASSERT_TRUE(DriveUntil(
        game, [&] { return HumanAtOpeningPutDown(game); }, false));

    auto stack = [&](int32_t k) {
        return std::vector<int32_t>(anStock.begin() + 7 * (k % 15), anStock.begin() + 7 * (k % 15) + 7);
    };
    std::vector<int32_t> anHuman = {anStock[kExtraSlot]};
    for (int32_t k : {13, 17}) {
        const std::vector<int32_t> anStack = stack(k);
        anHuman.insert(anHuman.end(), anStack.begin(), anStack.end());
    }
    for (int32_t s = 0; s < 15; ++s) {
        EXPECT_EQ(game.m_aBoards[0].GetSlot(s), anHuman[static_cast<size_t>(s)]) << s;
    }
    for (int32_t p = 1; p < 4; ++p) {
        std::vector<int32_t> anExpected = stack(13 + p);
        const std::vector<int32_t> anSecond = stack(17 + p);
        anExpected.insert(anExpected.end(), anSecond.begin(), anSecond.end());
        std::vector<int32_t> anHeld;
        for (int32_t s = 0; s < kSlotCount; ++s) {
            if (game.m_aBoards[static_cast<size_t>(p)].GetSlot(s) != kNoPiece) {
                anHeld.push_back(game.m_aBoards[static_cast<size_t>(p)].GetSlot(s));
            }
        }
        std::sort(anExpected.begin(), anExpected.end());
        std::sort(anHeld.begin(), anHeld.end());
        EXPECT_EQ(anHeld, anExpected) << "player " << p;  // ordered after the second batch
    }
    EXPECT_EQ(game.m_pTable->m_nRemaining, 49);
    EXPECT_EQ(game.m_pTable->m_nNextTake, 7 * 6);  // the picked stack + 2n + 1 = 21 mod 15
}

TEST_F(TurnThreadsTest, TurnsGoRoundInPlayerOrder)
{
    for (int32_t nPlayers : {2, 4}) {
        SCOPED_TRACE(nPlayers);
        const size_t nWanted = static_cast<size_t>(3 * nPlayers + 1);
        std::mutex mutex;
        std::vector<int32_t> anTurns;
        // A game won within its first turns is too short to show the order: play another.
        for (int32_t nAttempt = 0; nAttempt < 10 && anTurns.size() < nWanted; ++nAttempt) {
            GameHarness game(nPlayers);
            anTurns.clear();
            SetTurnObserver([&](int32_t nPlayer) {
                std::lock_guard<std::mutex> lock(mutex);
                anTurns.push_back(nPlayer);
            });
            game.SetUp();
            game.StartThreads();
            DriveUntil(game, [&] {
                std::lock_guard<std::mutex> lock(mutex);
                return anTurns.size() >= nWanted || game.Winner() >= 0;
            });
            StopAllPlayerThreads();
            SetTurnObserver(nullptr);
        }
        ASSERT_GE(anTurns.size(), nWanted);
        // The human's opening put-down was the first turn, so the takes begin with player 1.
        for (size_t i = 0; i < anTurns.size(); ++i) {
            EXPECT_EQ(anTurns[i], static_cast<int32_t>((i + 1) % static_cast<size_t>(nPlayers))) << i;
        }
    }
}

TEST_F(TurnThreadsTest, SeededGamesEndInAWinOrAStalledStockWithEveryPieceInOnePlace)
{
    int32_t nWins = 0;
    int32_t nHumanWins = 0;
    int32_t nStalls = 0;
    int32_t nQuietChecks = 0;
    for (int32_t nGame = 0; nGame < 40; ++nGame) {
        SCOPED_TRACE(nGame);
        int32_t nTick = nGame * 97;
        SetClockForTests([&nTick] { return (nTick += 7) % 1000; });
        const int32_t nPlayers = 2 + nGame % 3;
        GameHarness game(nPlayers);
        game.SetUp();
        game.StartThreads();
        const GameHarness::Outcome outcome = game.Play();
        ASSERT_NE(outcome, GameHarness::Outcome::Timeout);
        nQuietChecks += game.m_nQuietChecks;
        StopAllPlayerThreads();
        if (outcome == GameHarness::Outcome::Won) {
            ++nWins;
            const PlayerBoard& winner = game.m_aBoards[static_cast<size_t>(game.Winner())];
            nHumanWins += game.Winner() == 0 ? 1 : 0;
            EXPECT_EQ(winner.IsWinning(), 1);
            EXPECT_EQ(winner.CountPieces(), 14);
            EXPECT_EQ(winner.m_bRunning, 0);
            EXPECT_EQ(winner.m_bActing, 0);
            EXPECT_EQ(winner.m_bMustPutDown, 0);
            game.CheckPieces(14);
        } else {
            ++nStalls;
            // The take that emptied the stock stopped that computer and every later one; the
            // pieces of those takes are gone (checked by CheckPieces at the stall).
            int32_t nFirstStopped = nPlayers;
            for (int32_t p = nPlayers - 1; p >= 1; --p) {
                if (game.m_aBoards[static_cast<size_t>(p)].m_bRunning == 0) {
                    nFirstStopped = p;
                }
            }
            EXPECT_LT(nFirstStopped, nPlayers);
            for (int32_t p = nFirstStopped; p < nPlayers; ++p) {
                EXPECT_EQ(game.m_aBoards[static_cast<size_t>(p)].m_bRunning, 0) << p;
            }
            EXPECT_EQ(game.m_aBoards[0].m_bRunning, 1);
        }
    }
    EXPECT_GT(nWins, 0);
    EXPECT_GT(nStalls, 0);
    EXPECT_GT(nQuietChecks, 40 * 10);  // every game is checked turn by turn, not only at its end
    std::printf("games: %d won (%d by the human), %d stalled\n", nWins, nHumanWins, nStalls);
}

TEST_F(TurnThreadsTest, StoppingAGameInAnyStateReturnsPromptlyAndLeavesNoThread)
{
    auto expectStops = [](GameHarness& game) {
        const auto start = Clock::now();
        StopAllPlayerThreads();
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(200));
        for (int32_t p = 0; p < game.m_nPlayers; ++p) {
            EXPECT_FALSE(GetPlayerThread(p).IsStarted()) << p;
        }
    };
    // Real time: the first dealing pause (others wait for their first wake).
    SetTimeScale(1.0);
    {
        auto pGame = std::make_unique<GameHarness>(3);
        pGame->SetUp();
        pGame->StartThreads();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        expectStops(*pGame);
    }
    // Real time: waiting for the human's take, or pausing 1000 ms after it.
    for (bool bTake : {false, true}) {
        SCOPED_TRACE(bTake);
        auto pGame = std::make_unique<GameHarness>(2);
        SetTimeScale(0.0);
        pGame->SetUp();
        pGame->StartThreads();
        // A board that wins on the first turns ends the game before the human's take: stop that.
        ASSERT_TRUE(DriveUntil(*pGame, [&] {
            return (pGame->m_aBoards[0].IsWaitingForTake() && pGame->m_Driver.m_nHand == -1) ||
                   pGame->Winner() >= 0;
        }));
        SetTimeScale(1.0);
        if (bTake && pGame->Winner() < 0) {
            ASSERT_EQ(pGame->m_Driver.Step(), HumanDriver::Action::Took);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        expectStops(*pGame);
        EXPECT_EQ(pGame->m_aBoards[0].m_bMustPutDown, 0);
    }
    // Full speed: stop at arbitrary moments, whatever each thread is doing, then destroy the boards.
    SetTimeScale(0.0);
    for (int32_t nRound = 0; nRound < 30; ++nRound) {
        auto pGame = std::make_unique<GameHarness>(2 + nRound % 3);
        pGame->SetUp();
        pGame->StartThreads();
        const auto until = Clock::now() + std::chrono::microseconds(200 * nRound);
        while (Clock::now() < until) {
            pGame->m_Driver.Step();
        }
        expectStops(*pGame);
    }
}

// Death tests need a child process, which WebAssembly has not.
#if GTEST_HAS_DEATH_TEST
// A library may end the process with exit() while the players wait for their turns (the X
// display went away): the waiting threads must be stopped before what they wait on is destroyed.
TEST_F(TurnThreadsTest, ExitWhilePlayersWaitEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            EndProcessAfter(std::chrono::seconds(10));  // a hang ends with a status the expectation rejects
            SetTimeScale(1.0);
            static GameHarness* s_pGame = new GameHarness(3);  // alive through exit, as main's would be
            s_pGame->SetUp();
            s_pGame->StartThreads();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::exit(7);
        },
        testing::ExitedWithCode(7), "");
}
#endif

TEST_F(TurnThreadsTest, ANewPlayerCountReplacesTheListAndAWakeBeforeTheWaitIsKept)
{
    SetPlayerCount(3);
    EXPECT_EQ(g_nPlayers, 3);
    WakePlayer(1);
    WakePlayer(7);  // out of range: ignored
    SetPlayerCount(2);
    EXPECT_EQ(g_nPlayers, 2);
    EXPECT_FALSE(GetPlayerThread(1).IsStarted());

    // A wake given before the thread starts lets its first wait pass at once.
    GameHarness game(2);
    game.SetUp();
    WakePlayer(1);
    game.m_aBoards[1].StartThread();
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (game.m_aBoards[1].CountPieces() == 0 && Clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_EQ(game.m_aBoards[1].CountPieces(), 8);  // first batch, with the extra piece
}
}  // namespace
