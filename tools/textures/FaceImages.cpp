#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/lib/Noise.h"
#include "tools/lib/PieceAtlas.h"
#include "tools/textures/TextureImages.h"

namespace {

using namespace PieceAtlas;

const Rgb kIvory{0.965f, 0.935f, 0.845f};
const Rgb kIvoryShade{0.86f, 0.82f, 0.71f};

// Number ink centre and size within the face (pixels of the 128 x 224 face area).
constexpr double kNumberCentreY = 84.0;
constexpr int kNumberHeight = 80;
constexpr int kNumberMaxWidth = 94;
constexpr double kEmblemCentreY = 168.0;

double RoundedBoxDistance(double x, double y, double fHalfW, double fHalfH, double fRadius)
{
    const double dx = std::max(std::abs(x) - fHalfW + fRadius, 0.0);
    const double dy = std::max(std::abs(y) - fHalfH + fRadius, 0.0);
    return std::sqrt(dx * dx + dy * dy) - fRadius;
}

// Ivory with a soft shading towards the rim and a fine engraved line inside the edge.
Image BlankPiece()
{
    Image img(kWidth, kHeight, kIvory);
    const Noise noise(7);
    const double fHalfW = kWidth / 2.0;
    const double fHalfH = kFaceHeight / 2.0;
    for (int y = 0; y < kFaceHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double d = RoundedBoxDistance(x + 0.5 - fHalfW, y + 0.5 - fHalfH, fHalfW, fHalfH, 14.0);
            const double fRim = std::clamp(1.0 + d / 9.0, 0.0, 1.0);  // 1 at the edge, 0 nine pixels in
            Rgb c = Mix(kIvory, kIvoryShade, 0.55 * fRim * fRim);
            const double fLine = std::clamp(1.0 - std::abs(d + 6.5) / 1.0, 0.0, 1.0);
            c = Mix(c, kIvoryShade, 0.6 * fLine);
            img.At(x, y) = Scale(c, 0.985 + 0.03 * noise.Fractal(x / 16.0, y / 16.0, 8, 16, 3));
        }
    }
    for (int y = kFaceHeight; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            img.At(x, y) = Scale(kIvory, 0.97 + 0.03 * noise.Fractal(x / 16.0, y / 16.0, 8, 16, 3));
        }
    }
    return img;
}

void DrawMask(Image& img, const TextMask& mask, double fCentreX, double fCentreY, const Rgb& c)
{
    const int x0 = static_cast<int>(std::lround(fCentreX - mask.nWidth / 2.0));
    const int y0 = static_cast<int>(std::lround(fCentreY - mask.nHeight / 2.0));
    for (int y = 0; y < mask.nHeight; ++y) {
        for (int x = 0; x < mask.nWidth; ++x) {
            img.Blend(x0 + x, y0 + y, c, mask.aCoverage[static_cast<size_t>(y) * mask.nWidth + x]);
        }
    }
}

// The number, as tall as kNumberHeight, narrowed when two digits would not fit.
TextMask NumberMask(const GlyphRasterizer& font, const std::string& sText)
{
    TextMask mask = font.Render(sText, 100, 1.0);
    const int nPixels = static_cast<int>(std::lround(100.0 * kNumberHeight / std::max(1, mask.nHeight)));
    mask = font.Render(sText, nPixels, 1.0);
    if (mask.nWidth > kNumberMaxWidth) {
        mask = font.Render(sText, nPixels, static_cast<double>(kNumberMaxWidth) / mask.nWidth);
    }
    return mask;
}

auto Ring(double cx, double cy, double fOuter, double fInner)
{
    return [=](double x, double y) {
        const double r = std::hypot(x - cx, y - cy);
        return r <= fOuter && r >= fInner;
    };
}

auto Disc(double cx, double cy, double r)
{
    return Ring(cx, cy, r, -1.0);
}

// The symbol under the number: one shape per colour, so a player who cannot tell the inks apart
// still tells the suits apart. The four cover about the same area (1500 square pixels), so none
// looks heavier than the others.
bool InSuitSymbol(char cColour, double x, double y)
{
    const double dx = x - kWidth / 2.0;
    const double dy = y - kEmblemCentreY;
    switch (cColour) {
        case 'R':
            return std::hypot(dx, dy) <= 21.9;  // circle
        case 'Y': {                             // triangle, point up, centred on its centroid
            const double fSide = 58.9;
            const double fHeight = fSide * std::sqrt(3.0) / 2.0;
            const double fTop = -2.0 * fHeight / 3.0;
            const double fBase = fHeight / 3.0;
            return dy >= fTop && dy <= fBase && std::abs(dx) <= (dy - fTop) / fHeight * fSide / 2.0;
        }
        case 'L':
            return std::abs(dx) <= 19.4 && std::abs(dy) <= 19.4;  // square
        default:
            return std::abs(dx) + std::abs(dy) <= 27.4;  // diamond
    }
}

// Part of a ring between two angles (radians, 0 = right, increasing downwards on the image).
auto Arc(double cx, double cy, double fOuter, double fInner, double fFrom, double fTo)
{
    return [=](double x, double y) {
        const double t = std::atan2(y - cy, x - cx);
        return Ring(cx, cy, fOuter, fInner)(x, y) && t >= fFrom && t <= fTo;
    };
}

}  // namespace

Rgb PieceColour(char cColour)
{
    switch (cColour) {
        case 'R':
            return {0.80f, 0.07f, 0.06f};
        case 'Y':
            return {0.86f, 0.47f, 0.00f};
        case 'L':
            return {0.06f, 0.24f, 0.74f};
        default:
            return {0.07f, 0.07f, 0.08f};
    }
}

Image MakeFaceImage(const GlyphRasterizer& font, char cColour, int nValue)
{
    Image img = BlankPiece();
    const Rgb c = PieceColour(cColour);
    DrawMask(img, NumberMask(font, std::to_string(nValue)), kWidth / 2.0, kNumberCentreY, c);
    img.FillShape(c, [cColour](double x, double y) { return InSuitSymbol(cColour, x, y); });
    return img;
}

Image MakeJokerImage(int nJoker)
{
    Image img = BlankPiece();
    const Rgb face = nJoker == 1 ? PieceColour('R') : PieceColour('B');
    const Rgb features = nJoker == 1 ? PieceColour('B') : PieceColour('R');
    const double cx = kWidth / 2.0;
    const double cy = kNumberCentreY;
    img.FillShape(face, Disc(cx, cy, 44.0));
    img.FillShape(kIvory, Disc(cx, cy, 37.0));
    img.FillShape(features, Disc(cx - 14.0, cy - 11.0, 6.5));
    img.FillShape(features, Disc(cx + 14.0, cy - 11.0, 6.5));
    img.FillShape(features, Arc(cx, cy + 2.0, 25.0, 19.0, 0.25, std::numbers::pi - 0.25));
    // A star below, where the numbered pieces wear their suit's symbol.
    img.FillShape(face, [=](double x, double y) {
        const double t = std::atan2(y - kEmblemCentreY, x - cx) + std::numbers::pi / 2;
        const double r = std::hypot(x - cx, y - kEmblemCentreY);
        const double fPoint = std::abs(std::fmod(t * 5.0 / (2 * std::numbers::pi) + 100.0, 1.0) - 0.5) * 2.0;
        return r <= 8.0 + 10.0 * fPoint * fPoint;
    });
    return img;
}

Image MakeIcon(const GlyphRasterizer& font, int nSize)
{
    const double s = nSize / 64.0;
    Image img(nSize, nSize, {0.07f, 0.36f, 0.16f});
    img.FillShape({0.03f, 0.2f, 0.08f}, [=](double x, double y) {
        return RoundedBoxDistance(x - 33 * s, y - 33 * s, 20 * s, 28 * s, 6 * s) <= 0.0;
    });
    img.FillShape(kIvory, [=](double x, double y) {
        return RoundedBoxDistance(x - 32 * s, y - 32 * s, 20 * s, 28 * s, 6 * s) <= 0.0;
    });
    TextMask mask = font.Render("7", static_cast<int>(44 * s), 1.0);
    DrawMask(img, mask, 32 * s, 27 * s, PieceColour('R'));
    img.FillShape(PieceColour('R'), Ring(32 * s, 50 * s, 5 * s, 3 * s));
    return img;
}
