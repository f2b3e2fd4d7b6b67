#pragma once
// The display dialog (F2): windowed or fullscreen in one of the display's modes, vertical sync,
// multisampling. Shown as SDL message boxes over the window; the choice takes effect only when
// it differs from what is shown now.
#include <SDL_video.h>

#include <string>
#include <vector>

#include "platform/sdl/DisplaySettings.h"

class DisplayDialog {
public:
    // True with *pChosen filled when the player confirmed a change.
    static bool Run(SDL_Window* pWindow, const DisplaySettings& current, DisplaySettings* pChosen);
    // The fullscreen modes offered: the desktop's own mode first, then the display's modes,
    // largest first, each size once at its highest refresh rate, at most nMax in all.
    static std::vector<DisplaySettings> ListModes(int nDisplay, const DisplaySettings& current, size_t nMax);
    static std::string Describe(const DisplaySettings& settings);
};
