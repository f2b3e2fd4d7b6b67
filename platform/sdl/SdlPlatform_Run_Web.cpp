// The browser's frame loop: the page's animation frames run the game, one frame each, and nothing
// waits on the browser's main thread. While nothing moves the animation frames stop altogether; a
// worker's wake, any input event or the application's next change of its own starts them again. When the game
// leaves (its menu's Exit), the page is told (Module.dorimEnded).
#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/threading.h>

#include "platform/sdl/LoopWake.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlWindow.h"

namespace {

// As on the desktop: the frames stop after this many in a row showed nothing new and the
// application does not animate by itself, until input or a wake (every change comes with one).
constexpr int32_t kQuietFramesBeforeSleep = 2;

struct RunningLoop {
    SdlPlatform* pPlatform = nullptr;
    Application* pApp = nullptr;
    bool bSleeping = false;
    bool bWoken = false;  // by input or a worker: the frames run until they are quiet again
};
RunningLoop g_Loop;  // the browser's main thread only

void ResumeFrames()
{
    g_Loop.bWoken = true;
    if (!g_Loop.bSleeping) {
        return;
    }
    g_Loop.bSleeping = false;
    emscripten_resume_main_loop();
}

// From any thread: the frames resume on the main thread.
void ResumeFromWake()
{
    emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, &ResumeFrames);
}

// SDL calls it for every event it queues: on the main thread for the page's keys and mouse (a
// worker's wake resumes through ResumeFromWake). The sentinel SDL queues at every poll is no news.
int ResumeOnEvent(void*, SDL_Event* pEvent)
{
    if (pEvent->type != SDL_POLLSENTINEL && emscripten_is_main_runtime_thread()) {
        ResumeFrames();
    }
    return 1;
}

void RunAnimationFrameOf(void*)
{
    g_Loop.pPlatform->RunAnimationFrame(*g_Loop.pApp);
}

}  // namespace

int32_t SdlPlatform::RunLoop(Application& app)
{
    static LoopWake s_Wakes(&ResumeFromWake);  // for the page's life: the loop never returns
    g_Loop.pPlatform = this;
    g_Loop.pApp = &app;
    SDL_AddEventWatch(&ResumeOnEvent, nullptr);
    // 0 frames a second: the browser's own animation frames. The call does not return.
    emscripten_set_main_loop_arg(&RunAnimationFrameOf, nullptr, 0, 1);
    return m_nQuitCode;
}

void SdlPlatform::RunAnimationFrame(Application& app)
{
    SDL_Event event;
    while (!m_bQuit && SDL_PollEvent(&event)) {
        DispatchEvent(app, event);
    }
    if (!m_bQuit && m_bResetPending) {
        ResetDevice(app);
    }
    bool bPresented = false;
    if (!m_bQuit && m_bStateSet && m_nPauseCount == 0 && m_pWindow) {
        LoopWake::Answered();
        bPresented = RunFrame(app);
        ApplyMouseCapture();
        if (!m_bQuit) {
            app.HandleMessage(WindowMessage{MessageType::FrameDone, 0, 0});
        }
    }
    if (!m_bQuit && m_bDisplayChangeRequested) {
        RunRequestedDisplayChange(app);
    }
    if (m_bQuit || !m_pWindow) {
        emscripten_cancel_main_loop();
        SDL_DelEventWatch(&ResumeOnEvent, nullptr);
        EM_ASM({
            if (Module["dorimEnded"]) {
                Module["dorimEnded"]();
            }
        });
        return;
    }
    if (g_Loop.bWoken) {
        g_Loop.bWoken = false;
        m_nQuietFrames = 0;
    }
    m_nQuietFrames = bPresented ? 0 : m_nQuietFrames + 1;
    if (m_nQuietFrames >= kQuietFramesBeforeSleep && !app.IsAnimating()) {
        g_Loop.bSleeping = true;
        emscripten_pause_main_loop();
        const int32_t nChangeMs = app.MillisecondsUntilChange();
        if (nChangeMs >= 0) {
            emscripten_async_call([](void*) { ResumeFrames(); }, nullptr, nChangeMs);
        }
    }
}
