/*
 * Plays computer-only games on the real turn threads and in the simulation from one dealt table,
 * then compares put-downs, final slots and remaining stock. The threaded side is polled until a
 * player wins or all boards stop, and the simulation's result tells which thread to join before
 * the final state is read. The other tests use the simulation alone, for repeatable deals and for
 * win rates over short matches. Clock and time scale are global settings, so the fixture sets them
 * up and puts them back around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/Clock.h"
#include "core/GameSleep.h"
#include "core/QuietStdout.h"
#include "game/SimulatedGame.h"
#include "game/TurnThreads.h"
#include "tests/game/GameHarness.h"
#include "tests/game/PieceNotation.h"

namespace {
class SimulatedGameTest : public ::testing::Test {
protected:
    SimulatedGameTest() { SetTimeScale(0.0); }
    // Both settings outlive the test object, so leaving them changed would alter the pace and
    // clock of whichever test runs next.
    ~SimulatedGameTest() override
    {
        SetClockForTests(nullptr);
        SetTimeScale(1.0);
    }
};

// Every seat a computer on the real turn threads, from the same dealt table as the simulation.
// The simulation says who ends the game (the winner, or the taker who emptied the stock); once the
// threads have put down the same pieces, that player's thread ends by itself and can be joined.
GameResult ExpectSameGameAsTheThreads(const std::vector<ComputerLevel>& aLevels, int32_t nMillisecond)
{
    // The value is captured by copy because the clock stays installed after this function returns,
    // until the next call or the fixture's destructor replaces it.
    SetClockForTests([nMillisecond] { return nMillisecond; });
    const int32_t nPlayers = static_cast<int32_t>(aLevels.size());
    QuietStdout quiet;
    GameHarness threaded(nPlayers);
    SimulatedGame simulated(aLevels);
    for (int32_t p = 0; p < nPlayers; ++p) {
        threaded.m_aBoards[static_cast<size_t>(p)].m_bComputer = 1;
        threaded.m_aBoards[static_cast<size_t>(p)].SetLevel(aLevels[static_cast<size_t>(p)]);
    }
    // The table must be copied between SetUp and StartThreads: once the threads run they change
    // it, and the simulation would start from a half-played game.
    threaded.SetUp();
    *simulated.m_pTable = *threaded.m_pTable;
    const GameResult expected = simulated.Play();

    threaded.StartThreads();
    // A game that runs out of stock leaves Winner() negative, so the cleared running flags of all
    // the boards are the second sign of an end.
    auto ended = [&] {
        bool bAllStopped = true;
        for (const PlayerBoard& board : threaded.m_aBoards) {
            bAllStopped = bAllStopped && board.m_bRunning == 0;
        }
        return threaded.Winner() >= 0 || bAllStopped;
    };
    // The deadline turns a hung game into a test failure instead of an endless loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ended() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_TRUE(ended()) << "the threaded game did not end";
    for (int32_t p = 0; p < nPlayers; ++p) {
        const bool bSame = threaded.m_pTable->m_PutDowns.Ids(p) == simulated.m_pTable->m_PutDowns.Ids(p);
        EXPECT_TRUE(bSame) << "player " << p << " put down other pieces";
        // Returning here avoids the Join below, which could block for good on a thread whose game
        // took another course or never ended.
        if (!bSame || !ended()) {
            return expected;  // the harness stops the threads
        }
    }
    // Joining lets the last player finish its turn before its slots and the stock are compared.
    // With a negative nWinner and nStopper 2, thread 2 is joined.
    GetPlayerThread(expected.nWinner >= 0 ? expected.nWinner : expected.nStopper).Join();
    EXPECT_EQ(threaded.Winner(), expected.nWinner);
    for (int32_t p = 0; p < nPlayers; ++p) {
        EXPECT_EQ(FormatSlots(threaded.m_aBoards[static_cast<size_t>(p)]),
                  FormatSlots(simulated.m_aBoards[static_cast<size_t>(p)]))
            << "player " << p;
    }
    EXPECT_EQ(threaded.m_pTable->m_nRemaining, simulated.m_pTable->m_nRemaining);
    return expected;
}

TEST_F(SimulatedGameTest, PlaysTheSameGamesAsTheTurnThreads)
{
    using L = ComputerLevel;
    const std::vector<std::vector<ComputerLevel>> aSeatings = {
        {L::Strong, L::Classic},
        {L::Classic, L::Strong},
        {L::Classic, L::Classic, L::Classic},
        {L::Classic, L::Strong, L::Classic, L::Classic},
        {L::Strong, L::Strong, L::Strong, L::Strong}};
    int32_t nWon = 0;
    int32_t nStockOuts = 0;
    for (const std::vector<ComputerLevel>& aLevels : aSeatings) {
        for (int32_t nMillisecond : {7, 333, 998}) {
            // The checks fail inside the shared helper, so only this trace tells which of the 15
            // games went wrong.
            SCOPED_TRACE(::testing::Message() << aLevels.size() << " players, strong seat 0: "
                                              << (aLevels[0] == L::Strong) << ", ms " << nMillisecond);
            // Seat 0 can win, hence the comparison with >= 0. The conditional yields the counter
            // itself, so the increment lands on nWon or nStockOuts.
            const GameResult result = ExpectSameGameAsTheThreads(aLevels, nMillisecond);
            (result.nWinner >= 0 ? nWon : nStockOuts) += 1;
        }
    }
    // Both ways a game ends were compared.
    EXPECT_GT(nWon, 0);
    EXPECT_GT(nStockOuts, 0);
}

TEST_F(SimulatedGameTest, SeededGamesAreReproducible)
{
    QuietStdout quiet;
    SimulatedGame game({ComputerLevel::Strong, ComputerLevel::Classic, ComputerLevel::Classic});
    for (StockSource source : {StockSource::Uniform, StockSource::Shuffle}) {
        game.Deal(42, source);
        // Copied before Play, so that it is compared with a second deal that is equally unplayed.
        const std::vector<int32_t> anStock(game.m_pTable->m_anOrder, game.m_pTable->m_anOrder + kPieceCount);
        const GameResult first = game.Play();
        const std::vector<int32_t> anPutDowns = game.m_pTable->m_PutDowns.AllIds();
        game.Deal(42, source);
        if (source == StockSource::Uniform) {  // the game's own shuffle goes on with its generator
            EXPECT_EQ(std::vector<int32_t>(game.m_pTable->m_anOrder, game.m_pTable->m_anOrder + kPieceCount),
                      anStock);
            const GameResult second = game.Play();
            EXPECT_EQ(second.nWinner, first.nWinner);
            EXPECT_EQ(second.nTakes, first.nTakes);
            EXPECT_EQ(game.m_pTable->m_PutDowns.AllIds(), anPutDowns);
        }
        game.Deal(43, source);
        EXPECT_NE(std::vector<int32_t>(game.m_pTable->m_anOrder, game.m_pTable->m_anOrder + kPieceCount),
                  anStock);
    }
}

// A short run of what docs/computer-players.md measures at full length, with looser bounds.
TEST_F(SimulatedGameTest, StrongWinsMostGamesAgainstClassic)
{
    QuietStdout quiet;
    const MatchTally two = PlayMatch(2, 1, 300, 7, StockSource::Uniform);
    const MatchTally four = PlayMatch(4, 1, 300, 7, StockSource::Uniform);
    const MatchTally classic = PlayMatch(2, 0, 300, 7, StockSource::Uniform);
    // Without wins the percentage checks would pass as 0 >= 0. The classic match needs no such
    // guard, since its strict comparison fails at 0 > 0.
    ASSERT_GT(two.Won(), 0);
    ASSERT_GT(four.Won(), 0);
    // Multiplying both sides keeps the percentage in whole numbers: of 200 won games Strong needs
    // 120, as 120 * 100 equals 60 * 200. With four players the bound is 35 percent, against an
    // even share of 25.
    EXPECT_GE(two.nStrongWins * 100, 60 * two.Won());
    EXPECT_GE(four.nStrongWins * 100, 35 * four.Won());
    EXPECT_EQ(classic.nStrongWins, 0);
    // Without a Strong seat the seats win about equally often.
    EXPECT_GT(classic.anSeatWins[1] * 100, 35 * classic.Won());
}
}  // namespace
