/*
 * Stores and blends float colours and turns them into bytes; Blend mixes one pixel through Mix,
 * and Bytes flattens the picture for a file writer.
 */
#include "tools/lib/Image.h"

#include <algorithm>
#include <cmath>

Rgb Mix(const Rgb& a, const Rgb& b, double t)
{
    const float f = static_cast<float>(t);
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
}

Rgb Scale(const Rgb& a, double s)
{
    const float f = static_cast<float>(s);
    return {a.r * f, a.g * f, a.b * f};
}

Image::Image(int nWidth, int nHeight, const Rgb& fill)
    : m_nWidth(nWidth), m_nHeight(nHeight), m_aPixels(static_cast<size_t>(nWidth) * nHeight, fill)
{
}

void Image::Blend(int x, int y, const Rgb& c, double fAlpha)
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) {
        return;
    }
    // Mix does not limit t, so the clamp keeps a coverage such as 1.2 from overshooting c.
    At(x, y) = Mix(At(x, y), c, std::clamp(fAlpha, 0.0, 1.0));
}

std::vector<uint8_t> Image::Bytes() const
{
    std::vector<uint8_t> a;
    a.reserve(m_aPixels.size() * 3);
    for (const Rgb& p : m_aPixels) {
        // Half-way values round up: 0.5 * 255 = 127.5 becomes 128.
        for (float f : {p.r, p.g, p.b}) {
            a.push_back(static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)));
        }
    }
    return a;
}
