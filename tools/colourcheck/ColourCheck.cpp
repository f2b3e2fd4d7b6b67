// Shows a screenshot as players with full red-green colour blindness see it: the picture (or the
// part of it given), then the same as seen with deuteranopia and with protanopia, one under the
// other at full size so the symbols on the pieces stay as large as on screen, each labelled.
// Usage: dorim_colour_check FONT_FILE SHOT.jpg OUT.png [X Y WIDTH HEIGHT]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/ImageDecoder.h"
#include "tools/lib/ColourVision.h"
#include "tools/lib/GlyphRasterizer.h"
#include "tools/lib/ImageFiles.h"

namespace {

constexpr int kLabelHeight = 30;

struct Crop {
    int x = 0;
    int y = 0;
    int nWidth = 0;
    int nHeight = 0;
};

Rgb ToRgb(const std::array<uint8_t, 3>& c)
{
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f};
}

void DrawLabel(Image& img, const GlyphRasterizer& font, const std::string& sText, int nTop)
{
    const TextMask mask = font.Render(sText, 20, 1.0);
    const int y0 = nTop + (kLabelHeight - mask.nHeight) / 2;
    for (int y = 0; y < mask.nHeight; ++y) {
        for (int x = 0; x < mask.nWidth; ++x) {
            img.Blend(10 + x, y0 + y, {1.0f, 1.0f, 1.0f},
                      mask.aCoverage[static_cast<size_t>(y) * mask.nWidth + x]);
        }
    }
}

Image Compose(const DecodedImage& shot, const Crop& crop, const GlyphRasterizer& font)
{
    const ColourVision aVisions[] = {ColourVision::Normal, ColourVision::Deuteranopia,
                                     ColourVision::Protanopia};
    const int nPanel = kLabelHeight + crop.nHeight;
    Image img(crop.nWidth, 3 * nPanel, {0.1f, 0.1f, 0.1f});
    for (int k = 0; k < 3; ++k) {
        DrawLabel(img, font, VisionName(aVisions[k]), k * nPanel);
        for (int y = 0; y < crop.nHeight; ++y) {
            for (int x = 0; x < crop.nWidth; ++x) {
                const size_t i =
                    (static_cast<size_t>(crop.y + y) * shot.nWidth + static_cast<size_t>(crop.x + x)) * 4;
                const std::array<uint8_t, 3> c{shot.aRgba[i], shot.aRgba[i + 1], shot.aRgba[i + 2]};
                img.At(x, k * nPanel + kLabelHeight + y) = ToRgb(SeenAs(aVisions[k], c));
            }
        }
    }
    return img;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 8) {
        std::fprintf(stderr, "usage: %s FONT_FILE SHOT.jpg OUT.png [X Y WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    GlyphRasterizer font;
    DecodedImage shot;
    if (!font.Open(argv[1]) || DecodeImageFile(argv[2], &shot) != S_OK) {
        return 1;
    }
    Crop crop{0, 0, static_cast<int>(shot.nWidth), static_cast<int>(shot.nHeight)};
    if (argc == 8) {
        crop = {std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7])};
    }
    if (crop.x < 0 || crop.y < 0 || crop.nWidth <= 0 || crop.nHeight <= 0 ||
        crop.x + crop.nWidth > static_cast<int>(shot.nWidth) ||
        crop.y + crop.nHeight > static_cast<int>(shot.nHeight)) {
        std::fprintf(stderr, "%s: the part %d %d %d %d is not inside the %u x %u picture\n", argv[2], crop.x,
                     crop.y, crop.nWidth, crop.nHeight, shot.nWidth, shot.nHeight);
        return 1;
    }
    return WritePng(Compose(shot, crop, font), argv[3]) ? 0 : 1;
}
