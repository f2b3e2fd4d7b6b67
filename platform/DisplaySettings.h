#pragma once
// How the game is shown: what the display page offers and a change of device applies.
#include <cstdint>

struct DisplaySettings {
    bool bFullscreen = false;
    // The fullscreen mode; 0 x 0 is the desktop's own mode (a borderless window over the display).
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    int32_t nRefreshRate = 0;
    bool bVerticalSync = true;
    int32_t nSamples = 0;  // multisampling: 0 off, else samples per pixel

    bool operator==(const DisplaySettings&) const = default;
};
