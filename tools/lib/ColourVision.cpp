/*
 * Simulates a colour deficiency by decoding sRGB to linear light, mixing the channels with a 3 x 3
 * matrix and encoding the result again. The mix must happen between the two conversions, because
 * the matrices hold for linear values only.
 */
#include "tools/lib/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace {

using Matrix3 = std::array<std::array<double, 3>, 3>;

// Rows give the seen red, green and blue from the linear red, green and blue.
constexpr Matrix3 kDeuteranopia = {{
    {0.367322, 0.860646, -0.227968},
    {0.280085, 0.672501, 0.047413},
    {-0.011820, 0.042940, 0.968881},
}};
// Each row sums to 1 within rounding, in both matrices, so greys stay grey.
constexpr Matrix3 kProtanopia = {{
    {0.152286, 1.052583, -0.204868},
    {0.114503, 0.786281, 0.099216},
    {-0.003882, -0.048116, 1.051998},
}};

double ToLinear(uint8_t n)
{
    const double c = n / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

uint8_t ToSrgb(double c)
{
    // The mix can leave the range: pure blue under deuteranopia gives red -0.227968, which becomes
    // 0, and pure green under protanopia gives red 1.052583, which becomes 1.
    c = std::clamp(c, 0.0, 1.0);
    const double s = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
    return static_cast<uint8_t>(std::lround(s * 255.0));
}

}  // namespace

std::array<uint8_t, 3> SeenAs(ColourVision v, const std::array<uint8_t, 3>& rgb)
{
    if (v == ColourVision::Normal) {
        return rgb;
    }
    const Matrix3& m = v == ColourVision::Deuteranopia ? kDeuteranopia : kProtanopia;
    const double aLinear[3] = {ToLinear(rgb[0]), ToLinear(rgb[1]), ToLinear(rgb[2])};
    std::array<uint8_t, 3> seen{};
    for (int i = 0; i < 3; ++i) {
        seen[i] = ToSrgb(m[i][0] * aLinear[0] + m[i][1] * aLinear[1] + m[i][2] * aLinear[2]);
    }
    return seen;
}

const char* VisionName(ColourVision v)
{
    switch (v) {
        case ColourVision::Deuteranopia:
            return "deuteranopia";
        case ColourVision::Protanopia:
            return "protanopia";
        default:
            return "normal";
    }
}
