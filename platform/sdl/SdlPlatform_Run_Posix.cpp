// The desktop's message and frame loop: a frame per display refresh, and a sleep in the event queue
// while nothing moves.
#include <SDL.h>

#include "platform/sdl/FramePacer.h"
#include "platform/sdl/LoopWake.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlWindow.h"

namespace {

// While nothing is drawn (minimised, hidden, held) the loop sleeps in the event queue.
constexpr int kIdleWaitMs = 100;
// While nothing moves (and the application says nothing moves by itself) the loop sleeps in the
// event queue too: after this many frames in a row that showed nothing new, until an event or a wake.
// The sleep has no end of its own: every change comes with input or a wake (the game's threads wake
// the loop at every pause, wait and end; a move on the main thread's clock shows something new in
// every frame until it ends), and a timed wake would cost the silent game a frame a second.
constexpr int32_t kQuietFramesBeforeSleep = 2;

}  // namespace

int32_t SdlPlatform::RunLoop(Application& app)
{
    const LoopWake wakes;
    while (!m_bQuit && m_pWindow) {
        if (m_nPauseCount > 0 || !m_pWindow->IsVisible() || !m_bStateSet) {
            WaitForEvents(app);
            continue;
        }
        SDL_Event event;
        while (!m_bQuit && SDL_PollEvent(&event)) {
            DispatchEvent(app, event);
        }
        if (!m_bQuit && m_bResetPending) {
            ResetDevice(app);  // once for a whole drag of resize events
        }
        if (m_bQuit || !m_bStateSet) {
            continue;
        }
        // A wake queued before this frame is answered by it; a change after its update wakes again.
        LoopWake::Answered();
        const bool bPresented = RunFrame(app);
        ApplyMouseCapture();
        if (!m_bQuit) {
            // A message after every frame, so that whatever the frame decided (the menu's
            // "Exit") is acted on even when no input event follows it.
            app.HandleMessage(WindowMessage{MessageType::FrameDone, 0, 0});
        }
        m_nQuietFrames = bPresented ? 0 : m_nQuietFrames + 1;
        if (!m_bQuit && m_nQuietFrames >= kQuietFramesBeforeSleep && !app.IsAnimating()) {
            SleepUntilWoken(app);
        } else if (!m_bQuit) {
            m_Pacer.EndFrame(bPresented);
        }
        if (!m_bQuit && m_bDisplayChangeRequested) {
            RunRequestedDisplayChange(app);
        }
    }
    return m_nQuitCode;
}

void SdlPlatform::WaitForEvents(Application& app)
{
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, kIdleWaitMs) != 0) {
        DispatchEvent(app, event);
        while (!m_bQuit && SDL_PollEvent(&event)) {
            DispatchEvent(app, event);
        }
    }
    if (!m_bQuit && m_bResetPending && m_pWindow && m_pWindow->IsVisible()) {
        ResetDevice(app);
    }
}

// Nothing moved for a few frames: wait in the event queue for input, a window event or a wake, or
// until the application's next change of its own. The frame after it runs at once, so a change
// reaches the screen within a refresh.
void SdlPlatform::SleepUntilWoken(Application& app)
{
    const int32_t nChangeMs = app.MillisecondsUntilChange();
    SDL_Event event;
    const int nWoken = nChangeMs >= 0 ? SDL_WaitEventTimeout(&event, nChangeMs) : SDL_WaitEvent(&event);
    m_nQuietFrames = 0;
    if (nWoken != 0) {
        DispatchEvent(app, event);
    }
}
