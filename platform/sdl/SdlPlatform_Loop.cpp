// The events, frames and device resets of SdlPlatform's loop; the loop itself is
// SdlPlatform_Run_Posix.cpp on the desktop and SdlPlatform_Run_Web.cpp in the browser.
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include "platform/gl/GlDevice.h"
#include "platform/sdl/LoopWake.h"
#include "platform/sdl/SdlScanCodes.h"
#include "platform/sdl/SdlWindow.h"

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
    if (LoopWake::IsWake(event)) {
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
