// What one frame of the game's own table costs the GL device in a real window, beside the least a
// frame can cost in the same window: a clear. The game runs headless on the recording device up to
// the human's first put-down with the camera turned (as while orbiting); that frame is replayed onto
// the GL device of a visible SDL window of each size, and every iteration draws it again, waits for
// the rasteriser (glFinish) and presents it. The floor clears the same window, waits and presents.
// Process CPU time counts llvmpipe's threads too; the counters split the wall time of a frame into
// its three phases. Needs DISPLAY (Xvfb will do).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/Clock.h"
#include "tests/app/GameDriver.h"
#include "tests/picture/FrameReplay.h"

namespace {
using namespace ScanCode;

// A visible window with the game's context (3.3 core, 16 depth bits) and a GL device on it.
class SceneWindow {
public:
    SceneWindow(int32_t nWidth, int32_t nHeight) : m_nWidth(nWidth), m_nHeight(nHeight)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            m_sWhy = std::string("SDL video: ") + SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        m_pWindow =
            SDL_CreateWindow("Dorim scene", 0, 0, nWidth, nHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        m_pContext = m_pWindow != nullptr ? SDL_GL_CreateContext(m_pWindow) : nullptr;
        if (m_pContext == nullptr || Failed(GlDevice::Create(&m_pDevice))) {
            m_sWhy = std::string("window or GL device: ") + SDL_GetError();
            return;
        }
        SDL_GL_SetSwapInterval(0);
        m_pDevice->SetBackBufferSize(nWidth, nHeight);
    }
    ~SceneWindow()
    {
        m_pDevice.reset();
        if (m_pContext != nullptr) {
            SDL_GL_DeleteContext(m_pContext);
        }
        if (m_pWindow != nullptr) {
            SDL_DestroyWindow(m_pWindow);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SceneWindow(const SceneWindow&) = delete;
    SceneWindow& operator=(const SceneWindow&) = delete;

    const std::string& Why() const { return m_sWhy; }
    bool Ready() const { return m_sWhy.empty(); }
    GlDevice& Device() { return *m_pDevice; }

    void Swap() { SDL_GL_SwapWindow(m_pWindow); }
    void Clear()
    {
        glViewport(0, 0, m_nWidth, m_nHeight);
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

private:
    int32_t m_nWidth;
    int32_t m_nHeight;
    SDL_Window* m_pWindow = nullptr;
    SDL_GLContext m_pContext = nullptr;
    std::unique_ptr<GlDevice> m_pDevice;
    std::string m_sWhy;
};

// The mean wall time of a frame's phases: handing the frame to the device (llvmpipe shades the
// vertices and sorts the triangles into tiles here, on the caller's thread), waiting for its
// rasteriser threads (glFinish), and presenting the picture.
class FramePhases {
public:
    template <typename Submit>
    void Run(SceneWindow* pWindow, Submit submit)
    {
        const auto start = Now();
        submit();
        const auto submitted = Now();
        glFinish();
        const auto finished = Now();
        pWindow->Swap();
        const auto swapped = Now();
        m_fSubmit += Milliseconds(submitted - start);
        m_fFinish += Milliseconds(finished - submitted);
        m_fSwap += Milliseconds(swapped - finished);
        ++m_nFrames;
    }
    void Report(benchmark::State& state) const
    {
        const double fFrames = m_nFrames > 0 ? static_cast<double>(m_nFrames) : 1.0;
        state.counters["submit_ms"] = m_fSubmit / fFrames;
        state.counters["finish_ms"] = m_fFinish / fFrames;
        state.counters["swap_ms"] = m_fSwap / fFrames;
    }

private:
    static std::chrono::steady_clock::time_point Now() { return std::chrono::steady_clock::now(); }
    static double Milliseconds(std::chrono::steady_clock::duration d)
    {
        return std::chrono::duration<double, std::milli>(d).count();
    }
    double m_fSubmit = 0.0;
    double m_fFinish = 0.0;
    double m_fSwap = 0.0;
    int64_t m_nFrames = 0;
};

// The headless game reads its files from the working folder: the data folder DORIM_DATA_DIR names.
bool EnterDataFolder(std::string* psWhy)
{
    const char* szData = std::getenv("DORIM_DATA_DIR");
    if (szData == nullptr || chdir(szData) != 0) {
        *psWhy = "set DORIM_DATA_DIR to the data folder";
        return false;
    }
    return true;
}

// Runs the game's next frame and replays it once onto the window's device.
bool ReplayNextFrame(GameDriver& game, SceneWindow* pWindow, std::string* psWhy)
{
    const size_t nStart = game.Device().Records().size();
    game.Frame();
    FrameReplay replay(&pWindow->Device());
    return replay.Play(game.Device().Records(), nStart, psWhy) && pWindow->Device().RenderFrame(true);
}

// The game's turned-camera frame at the window's size, replayed once onto the device.
bool LoadTurnedFrame(int32_t nWidth, int32_t nHeight, SceneWindow* pWindow, std::string* psWhy)
{
    if (!EnterDataFolder(psWhy)) {
        return false;
    }
    SetClockForTests([nTick = std::make_shared<std::atomic<int32_t>>(0)] { return (++*nTick * 37) % 1000; });
    GameDriver game;
    game.Platform().ResetDevice(game.App(), nWidth, nHeight);
    if (!game.UntilHumanMustPutDown()) {
        *psWhy = "the headless game never reached the human's put-down";
        return false;
    }
    game.Input().Press(C);
    game.Input().Move(200, -60);
    game.Frame();
    const bool bPlayed = ReplayNextFrame(game, pWindow, psWhy);
    game.Input().Release(C);
    SetClockForTests({});
    return bPlayed;
}

// The game's first frame of the table (the picture the scene floor draws), replayed once onto the
// device: the frame after the first one that draws the models, whose camera is not applied yet.
bool LoadFirstTableFrame(int32_t nWidth, int32_t nHeight, SceneWindow* pWindow, std::string* psWhy)
{
    if (!EnterDataFolder(psWhy)) {
        return false;
    }
    SetClockForTests([] { return 0; });
    GameDriver game(true, 1.0);
    game.Platform().ResetDevice(game.App(), nWidth, nHeight);
    for (int nFrame = 0; nFrame < 10 && game.Device().Count(DeviceCall::DrawTriangleList) == 0; ++nFrame) {
        game.Frame();
    }
    const bool bPlayed = ReplayNextFrame(game, pWindow, psWhy);
    SetClockForTests({});
    return bPlayed;
}

// The game's table once dealt, the human due to put down (the picture the game answers keys over,
// beside `dorim_scene_floor --layout scene-floor-dealt.txt`), replayed once onto the device.
bool LoadDealtTableFrame(int32_t nWidth, int32_t nHeight, SceneWindow* pWindow, std::string* psWhy)
{
    if (!EnterDataFolder(psWhy)) {
        return false;
    }
    SetClockForTests([] { return 0; });
    GameDriver game;
    game.Platform().ResetDevice(game.App(), nWidth, nHeight);
    if (!game.UntilHumanMustPutDown()) {
        *psWhy = "the headless game never reached the human's put-down";
        return false;
    }
    game.Frame();  // the frame after a device reset still has the device's first transforms
    const bool bPlayed = ReplayNextFrame(game, pWindow, psWhy);
    SetClockForTests({});
    return bPlayed;
}

void SetSizeLabel(benchmark::State& state)
{
    state.SetLabel(std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)));
}

// Replays the frame a loader gives at the benchmark's size and draws it again in every iteration.
template <typename LoadFrame>
void RunReplayedFrame(benchmark::State& state, LoadFrame loadFrame)
{
    const auto nWidth = static_cast<int32_t>(state.range(0));
    const auto nHeight = static_cast<int32_t>(state.range(1));
    SceneWindow window(nWidth, nHeight);
    std::string sWhy = window.Why();
    if (!window.Ready() || !loadFrame(nWidth, nHeight, &window, &sWhy)) {
        state.SkipWithError(sWhy.c_str());
        return;
    }
    FramePhases phases;
    for (auto _ : state) {
        phases.Run(&window, [&] { window.Device().RenderFrame(true); });
    }
    phases.Report(state);
    state.counters["draw_calls"] = static_cast<double>(window.Device().GetDrawCallsLastFrame());
    SetSizeLabel(state);
}

void BM_TableFrame(benchmark::State& state)
{
    RunReplayedFrame(state, LoadTurnedFrame);
}

// The game's first table frame at the game's client size, beside the scene floor's frame of the
// same picture (`dorim_scene_floor --frames N`, the same draw, finish and swap).
void BM_FirstTableFrame(benchmark::State& state)
{
    RunReplayedFrame(state, LoadFirstTableFrame);
}

void BM_DealtTableFrame(benchmark::State& state)
{
    RunReplayedFrame(state, LoadDealtTableFrame);
}

void BM_ClearFrame(benchmark::State& state)
{
    SceneWindow window(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    if (!window.Ready()) {
        state.SkipWithError(window.Why().c_str());
        return;
    }
    FramePhases phases;
    for (auto _ : state) {
        phases.Run(&window, [&] { window.Clear(); });
    }
    phases.Report(state);
    SetSizeLabel(state);
}

void Sizes(benchmark::internal::Benchmark* pBench)
{
    pBench->Args({800, 600})->Args({1280, 1024})->Args({1920, 1080});
    pBench->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);
}

// The game's client area alone: the frames the scene floor draws beside them.
void ClientSize(benchmark::internal::Benchmark* pBench)
{
    pBench->Args({800, 580});
    pBench->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);
}

}  // namespace

BENCHMARK(BM_TableFrame)->Apply(Sizes);
BENCHMARK(BM_FirstTableFrame)->Apply(ClientSize);
BENCHMARK(BM_DealtTableFrame)->Apply(ClientSize);
BENCHMARK(BM_ClearFrame)->Apply(Sizes);
BENCHMARK_MAIN();
