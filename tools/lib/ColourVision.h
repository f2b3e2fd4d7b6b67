#pragma once
// How a colour looks to a player with full red-green colour blindness: the simulation matrices of
// Machado, Oliveira and Fernandes (2009) at severity 1, applied to linear RGB.
#include <array>
#include <cstdint>

enum class ColourVision { Normal, Deuteranopia, Protanopia };

// An 8-bit sRGB colour as seen with vision v, again as 8-bit sRGB.
std::array<uint8_t, 3> SeenAs(ColourVision v, const std::array<uint8_t, 3>& rgb);
// Its name for labels and test output: "normal", "deuteranopia", "protanopia".
const char* VisionName(ColourVision v);
