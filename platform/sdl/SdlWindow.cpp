/*
 * Opens the game's window and manages its OpenGL context, size and screen mode. Create asks Place
 * for a position, makes the window hidden, shows it, lets FitOuterFrame adjust it when no stored
 * size applies, and makes the context last. The other methods work on the window handle Create
 * stored. ApplyMode fills the screen through SDL's fullscreen modes or, where MayReportBorders
 * says no, through CoverDisplay, which remembers the windowed place in m_Windowed for the way
 * back.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/sdl/GlContextVersion.h"
#include "platform/sdl/WindowManagerCheck.h"

namespace {

constexpr int kLeft = 100;
constexpr int kTop = 60;
constexpr int kOuterWidth = 808;
constexpr int kOuterHeight = 614;
constexpr int kClientWidth = 800;  // without the window manager's word on its borders
constexpr int kClientHeight = 580;
constexpr int kSmallestClient = 160;   // a stored size below this is a broken value, not a choice
constexpr int kLargestClient = 16384;  // beyond any screen: a broken value
constexpr int kPreferredDepthBits = 24;
constexpr int kDefaultRefreshRate = 60;
// A window manager sets its frame extents shortly after the window is mapped.
constexpr Uint32 kBorderWaitMs = 100;

void SetContextAttributes(int32_t nDepthBits, int32_t nSamples)
{
    // SDL keeps these attributes between windows, so a second try would inherit the first one's.
    // The reset comes first, as it would also wipe what RequestGlContextVersion sets.
    SDL_GL_ResetAttributes();
    RequestGlContextVersion();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, nDepthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, nSamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, nSamples > 0 ? nSamples : 0);
}

}  // namespace

WindowPlace SdlWindow::Place(int32_t nClientWidth, int32_t nClientHeight, const SDL_Rect& usable)
{
    WindowPlace place;
    place.nLeft = kLeft;
    place.nTop = kTop;
    place.nWidth = kClientWidth;
    place.nHeight = kClientHeight;
    const auto usableSize = [](int32_t n) { return n >= kSmallestClient && n <= kLargestClient; };
    // One bad dimension rejects the pair, so 1024 x 100 opens at 800 x 580. An empty usable area,
    // which Create passes when SDL cannot tell the bounds, does the same.
    if (!usableSize(nClientWidth) || !usableSize(nClientHeight) || usable.w <= 0 || usable.h <= 0) {
        return place;
    }
    place.bFrameworkSize = false;
    place.nWidth = std::min(nClientWidth, usable.w);
    place.nHeight = std::min(nClientHeight, usable.h);
    // The size is cut first, so the upper limit is never below the lower one, as std::clamp
    // requires. With 1920 usable from 0, a 1900 wide window moves from 100 to 20; a 1000 wide one
    // stays at 100.
    place.nLeft = std::clamp(kLeft, usable.x, usable.x + usable.w - place.nWidth);
    place.nTop = std::clamp(kTop, usable.y, usable.y + usable.h - place.nHeight);
    return place;
}

Status SdlWindow::Create(const char* szTitle, int32_t nMinDepthBits, const DisplaySettings& settings,
                         int32_t nClientWidth, int32_t nClientHeight, std::unique_ptr<SdlWindow>* ppWindow)
{
    ppWindow->reset();
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        usable = SDL_Rect{};
    }
    const WindowPlace place = Place(nClientWidth, nClientHeight, usable);
    const Uint32 nFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
    // The pixel format is fixed when the window is made: ask for a deep depth buffer first, then
    // for the least the game accepts.
    const int32_t aDepths[] = {std::max(kPreferredDepthBits, nMinDepthBits), nMinDepthBits};
    SDL_Window* pWindow = nullptr;
    for (const int32_t nDepth : aDepths) {
        // The attributes count only for windows made after them, so they are set before each try:
        // 24 bits, then 16, for a minimum of 16.
        SetContextAttributes(nDepth, settings.nSamples);
        pWindow = SDL_CreateWindow(szTitle, place.nLeft, place.nTop, place.nWidth, place.nHeight, nFlags);
        if (pWindow != nullptr) {
            break;
        }
    }
    if (pWindow == nullptr) {
        std::fprintf(stderr, "Dorim: cannot create the window (%s)\n", SDL_GetError());
        return E_FAIL;
    }
    // The result owns the window from here, so the failure return below destroys it; *ppWindow
    // stays null until everything has worked.
    std::unique_ptr<SdlWindow> pResult(new SdlWindow(pWindow, nMinDepthBits));
    SDL_ShowWindow(pWindow);
    if (place.bFrameworkSize) {
        pResult->FitOuterFrame();
    }
    const Status hr = pResult->CreateContext();
    if (Failed(hr)) {
        return hr;
    }
    *ppWindow = std::move(pResult);
    return S_OK;
}

SdlWindow::~SdlWindow()
{
    DestroyContext();
    SDL_DestroyWindow(m_pWindow);
}

void SdlWindow::FitOuterFrame()
{
    if (!MayReportBorders(m_pWindow)) {
        return;  // nobody frames the window: the client area stays 800 x 580 without waiting
    }
    int nTop = 0, nLeft = 0, nBottom = 0, nRight = 0;
    const Uint32 nStart = SDL_GetTicks();
    bool bReported = false;
    // Frame extents arrive as events, so each round pumps them before asking, and all zeros count
    // as no answer yet. The unsigned difference stays right when the tick counter wraps.
    do {
        SDL_PumpEvents();
        bReported = SDL_GetWindowBordersSize(m_pWindow, &nTop, &nLeft, &nBottom, &nRight) == 0 &&
                    (nTop | nLeft | nBottom | nRight) != 0;
        if (!bReported) {
            SDL_Delay(5);
        }
    } while (!bReported && SDL_GetTicks() - nStart < kBorderWaitMs);
    if (!bReported) {
        return;  // no window manager frame: the client area stays 800 x 580
    }
    // Borders of 4 at the sides and bottom and 30 on top leave 808 - 8 = 800 by 614 - 34 = 580,
    // with the client area at (104, 90) and the frame at (100, 60).
    SDL_SetWindowSize(m_pWindow, kOuterWidth - nLeft - nRight, kOuterHeight - nTop - nBottom);
    SDL_SetWindowPosition(m_pWindow, kLeft + nLeft, kTop + nTop);  // SDL places the client area
}

Status SdlWindow::CreateContext()
{
    DestroyContext();
    m_Context = SDL_GL_CreateContext(m_pWindow);
    if (m_Context == nullptr) {
        std::fprintf(stderr, "Dorim: cannot create an OpenGL 3.3 core context (%s)\n", SDL_GetError());
        return E_FAIL;
    }
    int nDepth = 0;
    // The driver may grant another depth than asked for; SDL reads it from the current context,
    // which creation has just set.
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &nDepth);
    if (nDepth < m_nMinDepthBits) {
        std::fprintf(stderr, "Dorim: the OpenGL context has %d depth bits, %d needed\n", nDepth,
                     m_nMinDepthBits);
        DestroyContext();
        return E_FAIL;
    }
    return S_OK;
}

void SdlWindow::DestroyContext()
{
    // Clearing the pointer makes a second call do nothing, which the destructor and CreateContext
    // rely on.
    if (m_Context != nullptr) {
        SDL_GL_MakeCurrent(m_pWindow, nullptr);
        SDL_GL_DeleteContext(m_Context);
        m_Context = nullptr;
    }
}

void SdlWindow::MakeCurrent() const
{
    SDL_GL_MakeCurrent(m_pWindow, m_Context);
}

bool SdlWindow::SetVerticalSync(bool bOn) const
{
    // The interval applies to the current context, so a new context needs it set again.
    return SDL_GL_SetSwapInterval(bOn ? 1 : 0) == 0;
}

void SdlWindow::GetDrawableSize(int32_t* pnWidth, int32_t* pnHeight) const
{
    int nWidth = 0, nHeight = 0;
    SDL_GL_GetDrawableSize(m_pWindow, &nWidth, &nHeight);
    *pnWidth = nWidth;
    *pnHeight = nHeight;
}

void SdlWindow::GetClientSize(int32_t* pnWidth, int32_t* pnHeight) const
{
    int nWidth = 0, nHeight = 0;
    SDL_GetWindowSize(m_pWindow, &nWidth, &nHeight);
    *pnWidth = nWidth;
    *pnHeight = nHeight;
}

bool SdlWindow::IsVisible() const
{
    const Uint32 nFlags = SDL_GetWindowFlags(m_pWindow);
    return (nFlags & SDL_WINDOW_SHOWN) != 0 && (nFlags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

bool SdlWindow::HasFocus() const
{
    return (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

int32_t SdlWindow::GetRefreshRate() const
{
    SDL_DisplayMode mode{};
    const int nDisplay = SDL_GetWindowDisplayIndex(m_pWindow);
    // The index test comes first so that a failed lookup, which gives a negative index, is not
    // passed on. SDL reports 0 for an unknown rate.
    if (nDisplay < 0 || SDL_GetCurrentDisplayMode(nDisplay, &mode) != 0 || mode.refresh_rate <= 0) {
        return kDefaultRefreshRate;
    }
    return mode.refresh_rate;
}

// SDL asks the window manager for fullscreen; with none the request goes unanswered and the
// window keeps its place and size, so the window covers the display itself.
Status SdlWindow::CoverDisplay(bool bCover)
{
    if (!bCover) {
        // Only a window that covers the display has a place to go back to; before the first cover
        // m_Windowed is all zeros.
        if (m_bCovering) {
            m_bCovering = false;
            SDL_SetWindowBordered(m_pWindow, SDL_TRUE);
            SDL_SetWindowSize(m_pWindow, m_Windowed.w, m_Windowed.h);
            SDL_SetWindowPosition(m_pWindow, m_Windowed.x, m_Windowed.y);
        }
        return S_OK;
    }
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(m_pWindow)), &bounds) != 0) {
        return E_FAIL;
    }
    // Saved on the first call only: a second one while covering would store the display's own
    // bounds as the windowed place.
    if (!m_bCovering) {
        SDL_GetWindowPosition(m_pWindow, &m_Windowed.x, &m_Windowed.y);
        SDL_GetWindowSize(m_pWindow, &m_Windowed.w, &m_Windowed.h);
    }
    m_bCovering = true;
    SDL_SetWindowBordered(m_pWindow, SDL_FALSE);
    SDL_SetWindowPosition(m_pWindow, bounds.x, bounds.y);
    SDL_SetWindowSize(m_pWindow, bounds.w, bounds.h);
    return S_OK;
}

Status SdlWindow::ApplyMode(const DisplaySettings& settings)
{
    if (!MayReportBorders(m_pWindow)) {
        return CoverDisplay(settings.bFullscreen);
    }
    if (!settings.bFullscreen) {
        return SDL_SetWindowFullscreen(m_pWindow, 0) == 0 ? S_OK : E_FAIL;
    }
    if (settings.nWidth <= 0 || settings.nHeight <= 0) {
        return SDL_SetWindowFullscreen(m_pWindow, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0 ? S_OK : E_FAIL;
    }
    SDL_DisplayMode wanted{};
    wanted.w = settings.nWidth;
    wanted.h = settings.nHeight;
    wanted.refresh_rate = settings.nRefreshRate;
    SDL_DisplayMode closest{};
    const int nDisplay = std::max(0, SDL_GetWindowDisplayIndex(m_pWindow));
    // The mode has to be set before the switch to fullscreen below, which uses it. SDL picks the
    // closest mode no smaller than the request, or returns null if there is none.
    if (SDL_GetClosestDisplayMode(nDisplay, &wanted, &closest) == nullptr ||
        SDL_SetWindowDisplayMode(m_pWindow, &closest) != 0) {
        std::fprintf(stderr, "Dorim: display mode %dx%d unavailable (%s)\n", wanted.w, wanted.h,
                     SDL_GetError());
        return E_FAIL;
    }
    return SDL_SetWindowFullscreen(m_pWindow, SDL_WINDOW_FULLSCREEN) == 0 ? S_OK : E_FAIL;
}
