// Mesh reader throughput on a generated grid of 2,048 faces: from the file, and from text already
// in memory (the tokenizer and record building alone).
#include <benchmark/benchmark.h>

#include "models/Model.h"
#include "platform/null/RecordingDevice.h"
#include "tests/support/AseMeshes.h"
#include "tests/support/TempFiles.h"

namespace {

// Built on first use and kept, so both benchmarks parse the same bytes.
const std::string& GridText()
{
    static const std::string text = WriteAse({Grid(32)}, {"Grid.jpg"});
    return text;
}

void BM_LoadAseFile(benchmark::State& state)
{
    TempFiles files;
    const std::string path = files.Write("grid.ase", GridText());
    RecordingDevice device;
    device.SetRecording(false);
    // Only grid.ase is written, not the Grid.jpg it names, so the device is told to make a texture
    // for any file.
    device.SetAnyFileMakesTexture(true);
    Model model;
    for (auto _ : state) {
        if (model.LoadAse(&device, path.c_str(), "") != S_OK) {
            state.SkipWithError("LoadAse failed");
            break;
        }
        // Empties the model for the next load; its cost is part of each iteration.
        model.ReleaseMesh();
    }
    // Bytes per iteration are the length of the text, which turns the time into a throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(GridText().size()));
    state.counters["faces"] = 2048;
}
BENCHMARK(BM_LoadAseFile);

void BM_LoadAseText(benchmark::State& state)
{
    RecordingDevice device;
    device.SetRecording(false);
    device.SetAnyFileMakesTexture(true);
    Model model;
    for (auto _ : state) {
        // The name is passed along with the text, but no file is written under it here.
        if (model.LoadAseFromText(&device, "grid.ase", GridText(), "") != S_OK) {
            state.SkipWithError("LoadAseFromText failed");
            break;
        }
        model.ReleaseMesh();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(GridText().size()));
}
BENCHMARK(BM_LoadAseText);

}  // namespace

BENCHMARK_MAIN();
