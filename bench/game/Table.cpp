// Building the table's 106 piece models on the recording device, and a new game's stock.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>

#include "game/GameTable.h"
#include "platform/null/RecordingDevice.h"

namespace {
// The piece mesh and faces are read by bare name from the data folder, as the game does.
bool EnterDataFolder()
{
    const char* szData = std::getenv("DORIM_DATA_DIR");
    return szData != nullptr && ::chdir(szData) == 0 && ::access("PieceA002.ase", R_OK) == 0;
}
}  // namespace

static void BM_GameTableOnRecordingDevice(benchmark::State& state)
{
    if (!EnterDataFolder()) {
        state.SkipWithError("set DORIM_DATA_DIR to the folder with PieceA002.ase and the faces");
        return;
    }
    RecordingDevice device;
    device.SetRecording(false);
    for (auto _ : state) {
        GameTable table(&device);
        benchmark::DoNotOptimize(table.m_aPieces[105].m_nId);
    }
}
BENCHMARK(BM_GameTableOnRecordingDevice)->Unit(benchmark::kMillisecond);

static void BM_ShuffleAndLayOut(benchmark::State& state)
{
    GameTable table;
    for (auto _ : state) {
        table.Clear();
        table.PrepareStock();  // the shuffle and the face-down stacks, without the dealing thread
        benchmark::DoNotOptimize(table.m_anOrder[0]);
    }
}
BENCHMARK(BM_ShuffleAndLayOut)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
