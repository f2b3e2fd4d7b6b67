/*
 * Turns places into back buffer pixels and hands text and panels to the font. Both go through
 * Scaled, so they grow together.
 */
#include "app/OverlayCanvas.h"

#include <cmath>

int32_t OverlayCanvas::Scaled(int32_t nPlace, int32_t nEdgePlace, int32_t nEdgePixels) const
{
    if (m_fScale == 1.0f) {
        return nPlace;
    }
    // Unscaled cuts fractions off, so multiplying back could miss the edge: 1000 pixels at scale
    // 1.5 make 666 places, and 666 times 1.5 is 999. The edge place is therefore set to 1000
    // itself, and places beyond it go on pixel by pixel.
    if (nPlace >= nEdgePlace && nEdgePlace > 0) {
        return nEdgePixels + (nPlace - nEdgePlace);
    }
    return static_cast<int32_t>(std::lround(static_cast<float>(nPlace) * m_fScale));
}

void OverlayCanvas::Text(const char* szText, int32_t nLeft, int32_t nTop, uint32_t nColour)
{
    const int32_t nTopPixels = Scaled(nTop, Height(), m_nBackBufferHeight);
    // The margin and the line height are lengths, not places, so they pass an edge of 0, which
    // turns the edge rule off.
    const TextRect rect{Scaled(nLeft, Width(), m_nBackBufferWidth), nTopPixels,
                        m_nBackBufferWidth - Scaled(overlay::kRightMargin, 0, 0),
                        nTopPixels + Scaled(overlay::kLineHeight, 0, 0)};
    m_Font.DrawText(szText, rect, nColour);
}

void OverlayCanvas::Panel(const TextRect& rect, uint32_t nColour)
{
    m_Font.FillRect(TextRect{Scaled(rect.nLeft, Width(), m_nBackBufferWidth),
                             Scaled(rect.nTop, Height(), m_nBackBufferHeight),
                             Scaled(rect.nRight, Width(), m_nBackBufferWidth),
                             Scaled(rect.nBottom, Height(), m_nBackBufferHeight)},
                    nColour);
}
