#pragma once
// The overlay's colours (ARGB, opaque) and line metrics, shared by every page drawn over the scene.
#include <cstdint>

#include "platform/Device.h"

namespace overlay {
constexpr uint32_t kRed = 0xFFFF0000;        // notices, the result, menu items not selected
constexpr uint32_t kGreen = 0xFF00FF00;      // the selected menu item
constexpr uint32_t kOrange = 0xFFFF9600;     // the help page
constexpr uint32_t kPanel = 0xB4000000;      // black at 70% cover, under the status line
constexpr uint32_t kPagePanel = 0xE0000000;  // black at 88% cover, under the menu and the pages: their
                                             // lines lie over the racks' bright faces
constexpr int32_t kLineHeight = 20;
constexpr int32_t kRightMargin = 20;  // every line is clipped this far short of the right edge
}  // namespace overlay
