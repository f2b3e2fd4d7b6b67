// The rules' hot paths and a whole game at full speed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "core/GameSleep.h"
#include "game/Dealing.h"
#include "game/GameTable.h"
#include "game/PlayerBoard.h"
#include "game/TurnThreads.h"

namespace {
std::unique_ptr<GameTable> MakeTable()
{
    std::unique_ptr<GameTable> pTable = GameTable::WithoutMeshes();
    SetTable(pTable.get());
    return pTable;
}

void Fill(PlayerBoard& board, const std::vector<int32_t>& anSlots)
{
    board.ClearSlots();
    for (size_t s = 0; s < anSlots.size(); ++s) {
        board.SetSlot(static_cast<int32_t>(s), anSlots[s]);
    }
}

// R1 R2 R3 _ Y7 L7 B7 _ R9 R10 R11 R12 R13 _ B4 B5 B6: a winning board of 14.
const std::vector<int32_t> kWinning = {0, 1, 2, -1, 32, 58, 84, -1, 8, 9, 10, 11, 12, -1, 81, 82, 83};
// R5 R6 R7 Y9 L9 B9 B1 B2 B3 L11 L12 L13 Y4 R2 R11: a computer's 15 after a take.
const std::vector<int32_t> kFifteen = {4, 5, 6, 34, 60, 86, 78, 79, 80, 62, 63, 64, 29, 1, 10};

void BM_IsWinning(benchmark::State& state)
{
    auto pTable = MakeTable();
    PlayerBoard board;
    Fill(board, kWinning);
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.IsWinning());
    }
    SetTable(nullptr);
}
BENCHMARK(BM_IsWinning);

void BM_Order(benchmark::State& state)
{
    auto pTable = MakeTable();
    PlayerBoard board;
    Fill(board, kFifteen);
    for (auto _ : state) {
        board.Order();  // an ordered board of 15 costs the same to order again
        benchmark::DoNotOptimize(board.GetSlot(0));
    }
    SetTable(nullptr);
}
BENCHMARK(BM_Order);

// A 3-player game at time scale 0 with the human played like the frame update, to its end.
void BM_WholeGame(benchmark::State& state)
{
    SetTimeScale(0.0);
    int64_t nTurns = 0;
    // The computers' "User" lines go to /dev/null while the games run.
    std::fflush(stdout);
    const int nSavedOut = dup(STDOUT_FILENO);
    const int nNull = open("/dev/null", O_WRONLY);
    dup2(nNull, STDOUT_FILENO);
    for (auto _ : state) {
        auto pTable = MakeTable();
        std::vector<PlayerBoard> aBoards(3);
        for (int32_t i = 0; i < 3; ++i) {
            aBoards[static_cast<size_t>(i)].m_nIndex = i;
            aBoards[static_cast<size_t>(i)].m_bComputer = i == 0 ? 0 : 1;
        }
        pTable->PrepareStock();
        SetPlayerCount(3);
        aBoards[0].SetCreateFlags(kCreateAtOnce);
        DealThread(pTable.get(), StopToken());
        for (PlayerBoard& board : aBoards) {
            board.StartThread();
        }
        int32_t nHand = -1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        PlayerBoard& human = aBoards[0];
        while (std::chrono::steady_clock::now() < deadline) {
            if (aBoards[0].m_bWon || aBoards[1].m_bWon || aBoards[2].m_bWon) {
                break;
            }
            if (human.IsWaitingForTake() && nHand == -1) {
                if (pTable->m_nRemaining == 0) {
                    break;
                }
                nHand = pTable->TakeNext();
                WakePlayer(0);
            } else if (human.IsWaitingForPutDown() && (nHand != -1 || human.CountPieces() == 15)) {
                if (nHand != -1) {
                    human.AddBatch(PieceBatch{1, {nHand}});
                    nHand = -1;
                }
                human.Order();
                human.PutDownLast();
                WakePlayer(0);
            }
            std::this_thread::yield();
        }
        nTurns += 105 - 14 * 3 - pTable->m_nRemaining;
        StopAllPlayerThreads();
        SetTable(nullptr);
    }
    std::fflush(stdout);
    dup2(nSavedOut, STDOUT_FILENO);
    close(nSavedOut);
    close(nNull);
    state.counters["turns/s"] = benchmark::Counter(static_cast<double>(nTurns), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
