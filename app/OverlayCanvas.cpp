#include "app/OverlayCanvas.h"

void OverlayCanvas::Text(const char* szText, int32_t nLeft, int32_t nTop, uint32_t nColour)
{
    const TextRect rect{nLeft, nTop, m_nBackBufferWidth - overlay::kRightMargin, nTop + overlay::kLineHeight};
    m_Font.DrawText(szText, rect, nColour);
}

void OverlayCanvas::Panel(const TextRect& rect, uint32_t nColour)
{
    m_Font.FillRect(rect, nColour);
}
