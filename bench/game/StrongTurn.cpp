// The Strong computer's turn: the put-down chosen and the board laid out. Its aim: at most 1 ms of
// CPU, so the game's own pauses set the pace.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "core/QuietStdout.h"
#include "game/BoardEvaluator.h"
#include "game/ComputerPutDown.h"
#include "game/PlayerBoard.h"
#include "game/SimulatedGame.h"

namespace {
// CPU time of this thread: the worst turn is judged by what it costs, not by when the scheduler
// let it run on a busy machine.
double ThreadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Position {
    std::vector<int32_t> anBoard;
    std::vector<int32_t> anSeen;
};

// Boards as a Strong player meets them: a seeded stock, the first 15 pieces, then turn after turn
// the next stock piece taken and the evaluator's choice put down, while the opponent puts down
// every other stock piece. Every turn's board of 15 and what lies face up is one position.
std::vector<Position> MakePositions(uint32_t nGames)
{
    std::vector<Position> aPositions;
    for (uint32_t nGame = 0; nGame < nGames; ++nGame) {
        std::mt19937 random(nGame + 1);
        std::vector<int32_t> anStock(kPieceCount);
        for (int32_t nId = 0; nId < kPieceCount; ++nId) {
            anStock[static_cast<size_t>(nId)] = nId;
        }
        std::shuffle(anStock.begin(), anStock.end(), random);
        Position position;
        position.anBoard.assign(anStock.begin(), anStock.begin() + 15);
        for (size_t nNext = 15; nNext + 1 < anStock.size() && nNext < 75; nNext += 2) {
            aPositions.push_back(position);
            if (BoardEvaluator::MissingForWin(position.anBoard, position.anSeen) == 0) {
                break;
            }
            const int32_t nPutDown = BoardEvaluator::ChoosePutDown(position.anBoard, position.anSeen);
            std::erase(position.anBoard, nPutDown);
            position.anSeen.push_back(nPutDown);
            position.anSeen.push_back(anStock[nNext]);
            position.anBoard.push_back(anStock[nNext + 1]);
        }
    }
    return aPositions;
}

void BM_StrongTurn(benchmark::State& state)
{
    const std::vector<Position> aPositions = MakePositions(100);
    PlayerBoard board;
    board.m_nIndex = 1;
    board.SetLevel(ComputerLevel::Strong);
    std::unique_ptr<GameTable> pTable = GameTable::WithoutMeshes();
    SetTable(pTable.get());
    size_t i = 0;
    double dWorst = 0.0;
    for (auto _ : state) {
        const Position& position = aPositions[i++ % aPositions.size()];
        state.PauseTiming();
        board.ClearSlots();
        for (size_t s = 0; s < position.anBoard.size(); ++s) {
            board.SetSlot(static_cast<int32_t>(s), position.anBoard[s]);
        }
        PutDownRecord record;
        for (int32_t nId : position.anSeen) {
            record.Add(0, nId);
        }
        state.ResumeTiming();
        const double dStart = ThreadCpuMilliseconds();
        benchmark::DoNotOptimize(ComputerPutDown(board, record));
        dWorst = std::max(dWorst, ThreadCpuMilliseconds() - dStart);
    }
    state.counters["worst_cpu_ms"] = dWorst;
    state.counters["positions"] = static_cast<double>(aPositions.size());
    SetTable(nullptr);
}
BENCHMARK(BM_StrongTurn)->Unit(benchmark::kMicrosecond);

// Whole two-player games, Strong against Classic, at no pause: games per second and Strong's share.
void BM_StrongAgainstClassic(benchmark::State& state)
{
    MatchTally total;
    uint64_t nSeed = 1;
    {
        QuietStdout quiet;
        for (auto _ : state) {
            const MatchTally tally = PlayMatch(2, 1, 20, nSeed++, StockSource::Uniform);
            total.nGames += tally.nGames;
            total.nStockOuts += tally.nStockOuts;
            total.nStrongWins += tally.nStrongWins;
        }
    }
    state.counters["games/s"] = benchmark::Counter(total.nGames, benchmark::Counter::kIsRate);
    state.counters["strong_share"] =
        total.Won() > 0 ? static_cast<double>(total.nStrongWins) / total.Won() : 0.0;
}
BENCHMARK(BM_StrongAgainstClassic)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
