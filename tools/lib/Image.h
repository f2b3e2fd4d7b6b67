#pragma once
// An RGB picture in linear 0..1 floats, top row first, for drawing textures.
#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgb {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

Rgb Mix(const Rgb& a, const Rgb& b, double t);
Rgb Scale(const Rgb& a, double s);

class Image {
public:
    Image(int nWidth, int nHeight, const Rgb& fill);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    const Rgb& At(int x, int y) const { return m_aPixels[static_cast<size_t>(y) * m_nWidth + x]; }
    Rgb& At(int x, int y) { return m_aPixels[static_cast<size_t>(y) * m_nWidth + x]; }
    // Covers pixel (x, y) with colour c at coverage fAlpha (0..1); outside pixels are ignored.
    void Blend(int x, int y, const Rgb& c, double fAlpha);
    // Fills every pixel whose centre has coverage(px, py) > 0, 4 x 4 samples per pixel.
    template <typename Coverage>
    void FillShape(const Rgb& c, Coverage coverage);
    // 8-bit RGB bytes, rounded and clamped.
    std::vector<uint8_t> Bytes() const;

private:
    int m_nWidth;
    int m_nHeight;
    std::vector<Rgb> m_aPixels;
};

template <typename Coverage>
void Image::FillShape(const Rgb& c, Coverage coverage)
{
    for (int y = 0; y < m_nHeight; ++y) {
        for (int x = 0; x < m_nWidth; ++x) {
            int nInside = 0;
            for (int s = 0; s < 16; ++s) {
                nInside += coverage(x + (s % 4 + 0.5) / 4.0, y + (s / 4 + 0.5) / 4.0) ? 1 : 0;
            }
            if (nInside) {
                Blend(x, y, c, nInside / 16.0);
            }
        }
    }
}
