#pragma once
// The overlay's text and panels over one frame's scene, in the batch of the text font.
#include <cstdint>

#include "app/OverlayStyle.h"
#include "platform/Device.h"

class OverlayCanvas {
public:
    // nBackBufferWidth: the width every line is clipped against.
    OverlayCanvas(TextFont& font, int32_t nBackBufferWidth)
        : m_Font(font), m_nBackBufferWidth(nBackBufferWidth)
    {
    }

    // One line from (nLeft, nTop), one line high, clipped overlay::kRightMargin short of the
    // back buffer's right edge.
    void Text(const char* szText, int32_t nLeft, int32_t nTop, uint32_t nColour);
    // A panel under the lines drawn after it.
    void Panel(const TextRect& rect, uint32_t nColour = overlay::kPagePanel);
    int32_t Width() const { return m_nBackBufferWidth; }

private:
    TextFont& m_Font;
    int32_t m_nBackBufferWidth;
};
