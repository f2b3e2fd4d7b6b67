/*
 * Turns text and rectangles into triangles in pixel coordinates. Both functions append six
 * vertices per quad, two triangles sharing the corners a and c, and leave what pOut already holds,
 * so several calls can build one list.
 */
#include "platform/gl/TextQuads.h"

#include <algorithm>

void LayOutText(const GlyphAtlas& glyphs, const char* szText, const TextRect& rect, uint32_t nColour,
                std::vector<GlTextVertex>* pOut)
{
    const float fAtlasWidth = static_cast<float>(glyphs.Width());
    const float fAtlasHeight = static_cast<float>(glyphs.Height());
    const int32_t nBaseline = rect.nTop + glyphs.Ascent();
    int32_t nPen = rect.nLeft;
    // The line ends once the pen reaches the right edge; there is no wrapping.
    for (const char* p = szText; *p != '\0' && nPen < rect.nRight; ++p) {
        // Where char is signed, a byte above 127 would be negative without the cast.
        const Glyph* pGlyph = glyphs.Find(static_cast<unsigned char>(*p));
        // A character without a glyph takes no room: the pen stays put.
        if (pGlyph == nullptr) {
            continue;
        }
        const int32_t nX0 = nPen + pGlyph->nLeft;
        const int32_t nY0 = nBaseline - pGlyph->nTop;
        // Moved before the cut, so a glyph with nothing to show, such as a blank one, still takes
        // its width.
        nPen += pGlyph->nAdvance;
        // Cut the quad to the rectangle; texture coordinates follow pixel for pixel.
        const int32_t nLeft = std::max(nX0, rect.nLeft);
        const int32_t nTop = std::max(nY0, rect.nTop);
        const int32_t nRight = std::min(nX0 + pGlyph->nWidth, rect.nRight);
        const int32_t nBottom = std::min(nY0 + pGlyph->nHeight, rect.nBottom);
        // Nothing of the glyph is left inside the rectangle.
        if (nLeft >= nRight || nTop >= nBottom) {
            continue;
        }
        // With nAtlasX 40, nX0 8 and a rectangle starting at 10, two columns are cut and u0 starts
        // at texel 42.
        const float u0 = static_cast<float>(pGlyph->nAtlasX + nLeft - nX0) / fAtlasWidth;
        const float u1 = static_cast<float>(pGlyph->nAtlasX + nRight - nX0) / fAtlasWidth;
        const float v0 = static_cast<float>(pGlyph->nAtlasY + nTop - nY0) / fAtlasHeight;
        const float v1 = static_cast<float>(pGlyph->nAtlasY + nBottom - nY0) / fAtlasHeight;
        const auto x0 = static_cast<float>(nLeft);
        const auto x1 = static_cast<float>(nRight);
        const auto y0 = static_cast<float>(nTop);
        const auto y1 = static_cast<float>(nBottom);
        const GlTextVertex a{x0, y0, u0, v0, nColour};
        const GlTextVertex b{x1, y0, u1, v0, nColour};
        const GlTextVertex c{x1, y1, u1, v1, nColour};
        const GlTextVertex d{x0, y1, u0, v1, nColour};
        pOut->insert(pOut->end(), {a, b, c, a, c, d});
    }
}

// The rectangle is not tested for being empty; six vertices are added in any case.
void AppendPanel(const TextRect& rect, uint32_t nColour, std::vector<GlTextVertex>* pOut)
{
    const auto x0 = static_cast<float>(rect.nLeft);
    const auto x1 = static_cast<float>(rect.nRight);
    const auto y0 = static_cast<float>(rect.nTop);
    const auto y1 = static_cast<float>(rect.nBottom);
    const GlTextVertex a{x0, y0, kSolidU, 0.0f, nColour};
    const GlTextVertex b{x1, y0, kSolidU, 0.0f, nColour};
    const GlTextVertex c{x1, y1, kSolidU, 0.0f, nColour};
    const GlTextVertex d{x0, y1, kSolidU, 0.0f, nColour};
    pOut->insert(pOut->end(), {a, b, c, a, c, d});
}
