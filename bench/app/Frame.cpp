// UpdateFrame + DrawFrame of a four-player game in play, on a RecordingDevice that records nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "app/GameApp.h"
#include "core/GameSleep.h"
#include "platform/Input.h"
#include "platform/null/HeadlessPlatform.h"

namespace {
void Frame(HeadlessPlatform& platform, GameApp& app)
{
    platform.Frame(app);
}

void TapKey(HeadlessPlatform& platform, GameApp& app, uint8_t nKey)
{
    platform.Input().Press(nKey);
    Frame(platform, app);
    platform.Input().Release(nKey);
    Frame(platform, app);
}

// Menu: players item, 3 -> 4, back to New Game, Enter; then frames until the human is due.
bool StartFourPlayerGame(HeadlessPlatform& platform, GameApp& app)
{
    TapKey(platform, app, ScanCode::Escape);
    TapKey(platform, app, ScanCode::Down);
    TapKey(platform, app, ScanCode::Right);
    TapKey(platform, app, ScanCode::Up);
    TapKey(platform, app, ScanCode::Enter);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!app.m_pBoards[0].IsWaitingForPutDown()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        Frame(platform, app);
        std::this_thread::yield();
    }
    return app.m_nPlayers == 4;
}
}  // namespace

static void BM_FourPlayerFrame(benchmark::State& state)
{
    SetTimeScale(0.0);
    HeadlessPlatform platform;
    {
        GameApp app(platform);
        if (Failed(platform.CreateWindowAndDevice(app)) || !StartFourPlayerGame(platform, app)) {
            state.SkipWithError("no four-player game");
            platform.CloseWindow(app);
            return;
        }
        platform.GetDevice()->SetRecording(false);
        platform.GetDevice()->ClearLog();
        int32_t nFrame = 0;
        for (auto _ : state) {
            // The hand sweeps the board so the slot under it changes from frame to frame.
            platform.Input().Move((nFrame++ % 40) < 20 ? 3 : -3, 0);
            benchmark::DoNotOptimize(platform.Frame(app));
        }
        platform.CloseWindow(app);
    }
    SetTimeScale(1.0);
}
BENCHMARK(BM_FourPlayerFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
