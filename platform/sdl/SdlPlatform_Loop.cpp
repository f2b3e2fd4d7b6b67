// The message and frame loop of SdlPlatform, and the device resets it runs.
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <atomic>

#include "core/FrameWake.h"
#include "platform/gl/GlDevice.h"
#include "platform/sdl/SdlScanCodes.h"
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

// The SDL event a wake pushes, and whether one is in the queue already (one is enough).
std::atomic<uint32_t> g_nWakeEventType{0};
std::atomic<bool> g_bWakeQueued{false};

void PushWakeEvent()
{
    const uint32_t nType = g_nWakeEventType.load();
    if (nType == 0 || g_bWakeQueued.exchange(true)) {
        return;
    }
    SDL_Event event{};
    event.type = nType;
    if (SDL_PushEvent(&event) != 1) {
        g_bWakeQueued.store(false);
    }
}

bool IsWakeEvent(const SDL_Event& event)
{
    return event.type != 0 && event.type == g_nWakeEventType.load();
}

// Installs the wake handler for as long as the loop runs.
class WakeHandlerScope {
public:
    WakeHandlerScope()
    {
        if (g_nWakeEventType.load() == 0) {
            const uint32_t nType = SDL_RegisterEvents(1);
            g_nWakeEventType.store(nType == static_cast<uint32_t>(-1) ? 0 : nType);
        }
        SetFrameWakeHandler(&PushWakeEvent);
    }
    ~WakeHandlerScope() { SetFrameWakeHandler(nullptr); }
    WakeHandlerScope(const WakeHandlerScope&) = delete;
    WakeHandlerScope& operator=(const WakeHandlerScope&) = delete;
};

}  // namespace

int32_t SdlPlatform::RunLoop(Application& app)
{
    const WakeHandlerScope wakes;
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
        g_bWakeQueued.store(false);
        const bool bPresented = RunFrame(app);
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

// Nothing moved for a few frames: wait in the event queue for input, a window event or a wake. The
// frame after it runs at once, so a change reaches the screen within a refresh.
void SdlPlatform::SleepUntilWoken(Application& app)
{
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) {
        return;
    }
    DispatchEvent(app, event);
    m_nQuietFrames = 0;
}

// Slots 5 and 6, then the device presents the frame if it shows something new.
bool SdlPlatform::RunFrame(Application& app)
{
    if (Failed(app.UpdateFrame()) || m_bQuit) {
        CloseWindow(app);
        return false;
    }
    if (Failed(app.DrawFrame()) || m_bQuit) {
        CloseWindow(app);
        return false;
    }
    const bool bSwap = m_pDevice->RenderFrame(m_bForceRender);
    m_bForceRender = false;
    if (bSwap) {
        m_pWindow->Swap();
    }
    return bSwap;
}

void SdlPlatform::DispatchEvent(Application& app, const SDL_Event& event)
{
    if (IsWakeEvent(event)) {
        return;  // the loop's own: it only ends a wait
    }
    m_pInputState->HandleEvent(event);
    WindowMessage message;
    switch (event.type) {
        case SDL_QUIT:
            message.type = MessageType::Close;
            break;
        case SDL_WINDOWEVENT:
            DispatchWindowEvent(app, event);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            message.type = event.type == SDL_KEYDOWN ? MessageType::KeyDown : MessageType::KeyUp;
            message.nParam1 = KeyboardStateCode(event.key.keysym.scancode);
            message.nParam2 = event.key.repeat;
            break;
        default:
            message.nParam1 = static_cast<intptr_t>(event.type);
            break;
    }
    app.HandleMessage(message);
    if (!m_bQuit && event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        HandleFrameworkKey(app, event);
    }
}

void SdlPlatform::DispatchWindowEvent(Application& app, const SDL_Event& event)
{
    if (!m_pWindow || event.window.windowID != m_pWindow->GetId()) {
        return;
    }
    WindowMessage message;
    message.nParam1 = event.window.data1;
    message.nParam2 = event.window.data2;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
            m_bForceRender = true;
            message.type = MessageType::Paint;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            message.type = MessageType::Close;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // A mode switch has already reset the device for its new size; its echo needs no second reset.
            int32_t nWidth = 0, nHeight = 0;
            m_pWindow->GetDrawableSize(&nWidth, &nHeight);
            if (nWidth != app.GetBackBufferWidth() || nHeight != app.GetBackBufferHeight()) {
                m_bResetPending = true;
            }
            message.type = MessageType::Size;
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            message.type = MessageType::Activate;
            message.nParam1 = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? 1 : 0;
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            m_bForceRender = true;
            message.nParam1 = event.window.event;
            break;
        default:
            message.nParam1 = event.window.event;
            break;
    }
    app.HandleMessage(message);
}

intptr_t SdlPlatform::DefaultHandleMessage(Application& app, const WindowMessage& message)
{
    if (message.type == MessageType::Close) {
        CloseWindow(app);
    } else if (message.type == MessageType::Paint && m_nPauseCount > 0 && m_bStateSet) {
        // The loop is held (a dialog is up): repaint from a fresh frame.
        if (Succeeded(app.DrawFrame()) && m_pDevice && m_pDevice->RenderFrame(true)) {
            m_pWindow->Swap();
        }
    }
    return 0;
}

bool SdlPlatform::HandleFrameworkKey(Application& app, const SDL_Event& event)
{
    const SDL_Scancode nKey = event.key.keysym.scancode;
    if (nKey == SDL_SCANCODE_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0) {
        ToggleFullscreen(app);
        return true;
    }
    return false;
}

// Slots 7 then 4 with the new sizes; the game's objects stay.
void SdlPlatform::ResetDevice(Application& app)
{
    m_bResetPending = false;
    if (!m_pDevice || !m_pWindow) {
        return;
    }
    if (m_bStateSet) {
        m_bStateSet = false;
        app.DropDeviceState();
    }
    UpdateSizes(app);
    const Status hr = app.SetUpDeviceState();
    if (Failed(hr)) {
        ReportFailure("Resetting the 3D device", hr);
        CloseWindow(app);
        return;
    }
    m_bStateSet = true;
    m_bForceRender = true;
}
