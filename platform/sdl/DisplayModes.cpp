/*
 * Turns the modes SDL reports into fullscreen settings to choose from, and a setting into a short
 * text. List puts a desktop entry, marked by zero width, height and rate, ahead of the real modes;
 * Describe recognises that entry by its width of 0.
 */
#include "platform/sdl/DisplayModes.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

std::string DisplayModes::Describe(const DisplaySettings& settings)
{
    char szText[96];
    if (!settings.bFullscreen) {
        std::snprintf(szText, sizeof(szText), "Window");
    } else if (settings.nWidth <= 0) {
        std::snprintf(szText, sizeof(szText), "Fullscreen (desktop)");
    } else {
        std::snprintf(szText, sizeof(szText), "%dx%d %d Hz", settings.nWidth, settings.nHeight,
                      settings.nRefreshRate);
    }
    return szText;
}

std::vector<DisplaySettings> DisplayModes::List(int nDisplay, const DisplaySettings& current, size_t nMax)
{
    std::vector<DisplaySettings> aModes;
    DisplaySettings desktop = current;
    desktop.bFullscreen = true;
    desktop.nWidth = desktop.nHeight = desktop.nRefreshRate = 0;
    aModes.push_back(desktop);
    // A negative count reports an SDL error; the loop then does not run and the desktop entry is
    // the whole result.
    const int nCount = SDL_GetNumDisplayModes(nDisplay);
    // SDL lists the modes largest first and, for one size, the highest refresh rate first.
    for (int i = 0; i < nCount && aModes.size() < nMax; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(nDisplay, i, &mode) != 0) {
            continue;
        }
        // Keeping the first mode of each size is enough given that order: 1920x1080 at 144 Hz goes
        // in, and 1920x1080 at 60 Hz is then skipped.
        const bool bSeen = std::any_of(aModes.begin(), aModes.end(), [&](const DisplaySettings& s) {
            return s.nWidth == mode.w && s.nHeight == mode.h;
        });
        if (!bSeen) {
            DisplaySettings settings = desktop;
            settings.nWidth = mode.w;
            settings.nHeight = mode.h;
            settings.nRefreshRate = mode.refresh_rate;
            aModes.push_back(settings);
        }
    }
    return aModes;
}
