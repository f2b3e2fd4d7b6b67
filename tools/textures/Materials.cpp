#include <cmath>
#include <numbers>

#include "tools/lib/Noise.h"
#include "tools/textures/TextureImages.h"

// Every material tiles: its noise repeats across the picture's edges.
namespace {

template <typename Shade>
Image Paint(int nSize, Shade shade)
{
    Image img(nSize, nSize, {});
    for (int y = 0; y < nSize; ++y) {
        for (int x = 0; x < nSize; ++x) {
            img.At(x, y) = shade(static_cast<double>(x) / nSize, static_cast<double>(y) / nSize);
        }
    }
    return img;
}

}  // namespace

Image MakeFelt()
{
    const Noise coarse(11);
    const Noise fine(12);
    return Paint(256, [&](double u, double v) {
        const double f =
            0.7 * coarse.Fractal(u * 8, v * 8, 8, 8, 3) + 0.3 * fine.At(u * 128, v * 128, 128, 128);
        return Scale(Rgb{0.07f, 0.40f, 0.17f}, 0.86 + 0.26 * f);
    });
}

// Grain runs along u: bands of late wood across v, wavering with the noise.
Image MakeWood(unsigned nSeed, const Rgb& light, const Rgb& dark)
{
    const Noise warp(nSeed);
    const Noise fibre(nSeed + 1);
    return Paint(256, [&](double u, double v) {
        const double w = warp.Fractal(u * 2, v * 4, 2, 4, 4);
        const double fRings = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * (v * 9 + w * 2.2));
        const double fBands = std::pow(fRings, 3.0);
        const double fStreak = fibre.At(u * 4, v * 96, 4, 96);
        return Scale(Mix(light, dark, 0.65 * fBands + 0.35 * fStreak * fStreak), 0.95 + 0.1 * w);
    });
}

Image MakeSkin()
{
    const Noise noise(21);
    return Paint(64, [&](double u, double v) {
        return Scale(Rgb{0.94f, 0.76f, 0.62f}, 0.93 + 0.1 * noise.Fractal(u * 4, v * 4, 4, 4, 3));
    });
}

// A light yellow green: multiplied over the slot, it tints without darkening much.
Image MakeMarker()
{
    return Paint(32, [](double, double) { return Rgb{0.70f, 1.0f, 0.45f}; });
}

// A white shirt cuff with a faint weave.
Image MakeCuff()
{
    return Paint(64, [](double u, double v) {
        const double f = 0.5 + 0.25 * std::sin(2 * std::numbers::pi * u * 32) +
                         0.25 * std::sin(2 * std::numbers::pi * v * 32);
        return Scale(Rgb{0.93f, 0.94f, 0.97f}, 0.92 + 0.08 * f);
    });
}
