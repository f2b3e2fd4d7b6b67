#pragma once
// The fullscreen modes a display offers, and how a setting is named on stderr.
#include <string>
#include <vector>

#include "platform/DisplaySettings.h"

class DisplayModes {
public:
    // The desktop's own mode first, then the display's modes, largest first, each size once at
    // its highest refresh rate, at most nMax in all; the other settings as in current.
    static std::vector<DisplaySettings> List(int nDisplay, const DisplaySettings& current, size_t nMax);
    static std::string Describe(const DisplaySettings& settings);
};
