// The display of SdlPlatform: the window it opens with, the modes on offer, Alt+Enter and the
// change of device that the display page asks for.
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <cstdio>

#include "platform/sdl/DisplayModes.h"
#include "platform/sdl/SdlWindow.h"

namespace {
constexpr size_t kMaxModes = 8;
}  // namespace

// Only stores the values; no window is touched here.
void SdlPlatform::SetOpeningDisplay(const DisplaySettings& settings, int32_t nClientWidth,
                                    int32_t nClientHeight)
{
    m_Display = settings;
    m_nOpeningWidth = nClientWidth;
    m_nOpeningHeight = nClientHeight;
}

std::vector<DisplaySettings> SdlPlatform::ListDisplayModes()
{
    // Before there is a window the first display is asked. SDL gives a negative index when it
    // cannot tell, and that falls back to display 0 too.
    const int nDisplay = m_pWindow ? SDL_GetWindowDisplayIndex(m_pWindow->Get()) : 0;
    return DisplayModes::List(nDisplay < 0 ? 0 : nDisplay, m_Display, kMaxModes);
}

// Only notes the request: the loops act on it after the frame, so the device is not released under
// the frame that asked. A second request before then replaces the first.
void SdlPlatform::RequestDisplayChange(const DisplaySettings& settings)
{
    m_RequestedDisplay = settings;
    m_bDisplayChangeRequested = true;
}

void SdlPlatform::RunRequestedDisplayChange(Application& app)
{
    // Cleared before the change runs, so that a request the application makes during it stays
    // pending for a later frame.
    m_bDisplayChangeRequested = false;
    if (!(m_RequestedDisplay == m_Display)) {
        ChangeDisplay(app, m_RequestedDisplay);
    }
}

Status SdlPlatform::OpenWindow(Application& app, int32_t nClientWidth, int32_t nClientHeight)
{
    Status hr = SdlWindow::Create(app.GetWindowTitle(), app.GetMinDepthBits(), m_Display, nClientWidth,
                                  nClientHeight, &m_pWindow);
    // The 0 is written to m_Display so that it tells what the window really has. If 4 samples were
    // refused, a later change that asks for 0 keeps this window, while one that asks for 4 tries a
    // new window again.
    if (Failed(hr) && m_Display.nSamples > 0) {
        std::fprintf(stderr, "Dorim: no multisampled window; going on without multisampling\n");
        m_Display.nSamples = 0;
        hr = SdlWindow::Create(app.GetWindowTitle(), app.GetMinDepthBits(), m_Display, nClientWidth,
                               nClientHeight, &m_pWindow);
    }
    if (Failed(hr)) {
        return hr;
    }
    SDL_StopTextInput();  // keys are read as keys; no input method in the way
    // The input state outlives a window replaced by ChangeDisplay, so it takes the focus from the
    // new one at once.
    m_pInputState->SetFocus(m_pWindow->HasFocus());
    return S_OK;
}

void SdlPlatform::ApplyOpeningMode(Application& app)
{
    app.AdjustWindowForMode(!m_Display.bFullscreen);
    if (m_Display.bFullscreen && Failed(m_pWindow->ApplyMode(m_Display))) {
        std::fprintf(stderr, "Dorim: cannot open %s (%s); opening a window\n",
                     DisplayModes::Describe(m_Display).c_str(), SDL_GetError());
        // m_Display has to say windowed from here on, or the next Alt+Enter would take the window
        // for a fullscreen one.
        m_Display.bFullscreen = false;
        app.AdjustWindowForMode(true);
        m_pWindow->ApplyMode(m_Display);
    }
}

// Alt+Enter: windowed <-> the desktop's mode fullscreen, a device reset.
void SdlPlatform::ToggleFullscreen(Application& app)
{
    DisplaySettings settings = m_Display;
    settings.bFullscreen = !m_Display.bFullscreen;
    // A mode chosen earlier, say 1280 x 720, is not carried over. nSamples is, so the same window
    // can serve.
    settings.nWidth = settings.nHeight = settings.nRefreshRate = 0;
    app.AdjustWindowForMode(!settings.bFullscreen);
    if (Failed(m_pWindow->ApplyMode(settings))) {
        std::fprintf(stderr, "Dorim: cannot switch to %s (%s)\n",
                     settings.bFullscreen ? "fullscreen" : "a window", SDL_GetError());
        return;
    }
    // Set only after the switch worked. The reset itself waits until the loop has handled its
    // queued events.
    m_Display = settings;
    m_bResetPending = true;
}

// A change of device: 7, 8, a new context (and window, for another pixel format), 3, 4.
Status SdlPlatform::ChangeDisplay(Application& app, const DisplaySettings& settings)
{
    if (!m_pWindow || m_bClosed) {
        return E_FAIL;
    }
    // Compared before m_Display is overwritten. Going from 4 samples to 0 makes a new window;
    // going from 1280 x 720 to 1920 x 1080 alone keeps it.
    const bool bNewWindow = settings.nSamples != m_Display.nSamples;
    ReleaseDevice(app);
    m_Display = settings;
    if (bNewWindow) {
        m_pWindow.reset();
        const Status hr = OpenWindow(app, app.GetClientWidth(), app.GetClientHeight());
        if (Failed(hr)) {
            ReportFailure("Creating the window", hr);
            // No window is left to go on with, so the loop is told to end. m_bAppStarted is
            // cleared before the call so that ShutDownApp is not owed a second time.
            m_bClosed = true;
            m_bQuit = true;
            if (m_bAppStarted) {
                m_bAppStarted = false;
                app.ShutDownApp();
            }
            return hr;
        }
    }
    app.AdjustWindowForMode(!m_Display.bFullscreen);
    if (Failed(m_pWindow->ApplyMode(m_Display))) {
        std::fprintf(stderr, "Dorim: cannot apply %s (%s)\n", DisplayModes::Describe(m_Display).c_str(),
                     SDL_GetError());
        m_Display.bFullscreen = false;
        m_pWindow->ApplyMode(m_Display);
    }
    Status hr = CreateDevice(app);
    if (Succeeded(hr)) {
        hr = SetUpDevice(app);
    }
    if (Failed(hr)) {
        CloseWindow(app);
    }
    return hr;
}
