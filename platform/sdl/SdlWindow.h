#pragma once
// The game's window and its OpenGL 3.3 core context. Without a stored size the window opens at
// screen position (100, 60) with an outer size of 808 x 614 where the window manager reports its
// borders, else with a client area of 800 x 580. A stored client size is kept, within the
// screen's usable area. Destroying the window destroys the context first.
#include <SDL_video.h>

#include <memory>

#include "core/Status.h"
#include "platform/DisplaySettings.h"

// Where a window's client area opens, in screen coordinates.
struct WindowPlace {
    int32_t nLeft = 0;
    int32_t nTop = 0;
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    bool bFrameworkSize = true;  // the framework's own place and size (fitted to the borders)
};

class SdlWindow {
public:
    // Needs SDL's video subsystem. nMinDepthBits is the least depth the game accepts; no stencil.
    // nClientWidth x nClientHeight is the stored size, 0 x 0 when there is none (see Place).
    static Status Create(const char* szTitle, int32_t nMinDepthBits, const DisplaySettings& settings,
                         int32_t nClientWidth, int32_t nClientHeight, std::unique_ptr<SdlWindow>* ppWindow);
    // The stored client size clamped to the usable area, at the framework's place or moved in
    // to fit; the framework's place and size when the stored size is not usable (not positive,
    // too small to play in, or beyond any screen).
    static WindowPlace Place(int32_t nClientWidth, int32_t nClientHeight, const SDL_Rect& usable);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // A new context for the window, made current; fails with a stderr line saying why.
    Status CreateContext();
    void DestroyContext();
    bool HasContext() const { return m_Context != nullptr; }
    void MakeCurrent() const;
    void Swap() const { SDL_GL_SwapWindow(m_pWindow); }
    // True when the driver accepted the swap interval (1 with vertical sync, else 0).
    bool SetVerticalSync(bool bOn) const;

    // Pixels of the back buffer, and the client area in window coordinates.
    void GetDrawableSize(int32_t* pnWidth, int32_t* pnHeight) const;
    void GetClientSize(int32_t* pnWidth, int32_t* pnHeight) const;
    // Shown and not minimised: worth drawing into.
    bool IsVisible() const;
    bool HasFocus() const;
    // The display's refresh rate in Hz, 60 when the display does not say.
    int32_t GetRefreshRate() const;
    // Windowed, or fullscreen in the mode of the settings (the desktop's mode for 0 x 0). Without
    // a window manager, which SDL leaves fullscreen to on X, a borderless window covers the display.
    Status ApplyMode(const DisplaySettings& settings);
    SDL_Window* Get() const { return m_pWindow; }
    uint32_t GetId() const { return SDL_GetWindowID(m_pWindow); }

private:
    SdlWindow(SDL_Window* pWindow, int32_t nMinDepthBits) : m_pWindow(pWindow), m_nMinDepthBits(nMinDepthBits)
    {
    }
    void FitOuterFrame();
    Status CoverDisplay(bool bCover);

    SDL_Window* m_pWindow = nullptr;
    SDL_GLContext m_Context = nullptr;
    int32_t m_nMinDepthBits = 16;
    bool m_bCovering = false;  // a borderless window over the display stands for fullscreen
    SDL_Rect m_Windowed{};     // where the window was before it covered the display
};
