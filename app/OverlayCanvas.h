#pragma once
// The overlay's text and panels over one frame's scene, in the batch of the text font.
//
// Every place is given at the normal text size, on a canvas of Width() x Height() such places; a
// canvas at a larger text size multiplies them all, panels and margins included, by its scale, and
// its font is the one of that size, so a page keeps its shape at every size.
#include <cstdint>

#include "app/OverlayStyle.h"
#include "platform/Device.h"

class OverlayCanvas {
public:
    // nBackBufferWidth, nBackBufferHeight: the back buffer in pixels; every line is clipped
    // overlay::kRightMargin (scaled) short of its right edge. fScale 1, 1.5 or 2, with a font of
    // that many times the normal height.
    OverlayCanvas(TextFont& font, int32_t nBackBufferWidth, int32_t nBackBufferHeight, float fScale)
        : m_Font(font),
          m_nBackBufferWidth(nBackBufferWidth),
          m_nBackBufferHeight(nBackBufferHeight),
          m_fScale(fScale)
    {
    }

    // One line from (nLeft, nTop), one line high, clipped overlay::kRightMargin short of the
    // back buffer's right edge.
    void Text(const char* szText, int32_t nLeft, int32_t nTop, uint32_t nColour);
    // A panel under the lines drawn after it.
    void Panel(const TextRect& rect, uint32_t nColour = overlay::kPagePanel);
    // The back buffer in the canvas's places.
    int32_t Width() const { return Unscaled(m_nBackBufferWidth); }
    int32_t Height() const { return Unscaled(m_nBackBufferHeight); }
    float Scale() const { return m_fScale; }
    // A pixel of the back buffer as a place (the name plates follow the 3D scene).
    int32_t Unscaled(int32_t nPixels) const
    {
        return static_cast<int32_t>(static_cast<float>(nPixels) / m_fScale);
    }

private:
    // A place in pixels; the canvas's own edges stay on the back buffer's.
    int32_t Scaled(int32_t nPlace, int32_t nEdgePlace, int32_t nEdgePixels) const;

    TextFont& m_Font;
    int32_t m_nBackBufferWidth;
    int32_t m_nBackBufferHeight;
    float m_fScale;
};
