/*
 * Renders a string by adding up FreeType glyph bitmaps on an oversized square canvas, then copying
 * out the rectangle that received ink. Open must have succeeded before Render, which uses the
 * stored face directly. The object owns the library and face handles until it is destroyed.
 */
#include "tools/lib/GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

// Inclusive bounds that start inverted, so the first inked pixel sets all four and nRight < nLeft
// means nothing was drawn.
struct Ink {
    int nLeft = INT_MAX;
    int nTop = INT_MAX;
    int nRight = INT_MIN;
    int nBottom = INT_MIN;
};

}  // namespace

// The face goes first, because FT_Done_FreeType also destroys the faces still belonging to its
// library.
GlyphRasterizer::~GlyphRasterizer()
{
    if (m_pFace) {
        FT_Done_Face(static_cast<FT_Face>(m_pFace));
    }
    if (m_pLibrary) {
        FT_Done_FreeType(static_cast<FT_Library>(m_pLibrary));
    }
}

bool GlyphRasterizer::Open(const std::string& sFontFile)
{
    FT_Library pLibrary = nullptr;
    FT_Face pFace = nullptr;
    if (FT_Init_FreeType(&pLibrary) != 0) {
        std::fprintf(stderr, "FreeType cannot start\n");
        return false;
    }
    // Stored before the font is opened, so the destructor releases the library even if that fails.
    m_pLibrary = pLibrary;
    if (FT_New_Face(pLibrary, sFontFile.c_str(), 0, &pFace) != 0) {
        std::fprintf(stderr, "%s: font cannot be opened\n", sFontFile.c_str());
        return false;
    }
    m_pFace = pFace;
    return true;
}

TextMask GlyphRasterizer::Render(const std::string& sText, int nPixelHeight, double fWidthScale) const
{
    FT_Face pFace = static_cast<FT_Face>(m_pFace);
    FT_Set_Pixel_Sizes(pFace, 0, static_cast<FT_UInt>(nPixelHeight));
    // FreeType takes 16.16 fixed point: a scale of 0.5 becomes 32768, and 0x10000 keeps the height
    // at 1.
    FT_Matrix squeeze = {static_cast<FT_Fixed>(fWidthScale * 65536.0), 0, 0, 0x10000};
    FT_Set_Transform(pFace, &squeeze, nullptr);

    // First pass measures the ink, second pass draws it into the cropped mask.
    const int nCanvas = nPixelHeight * static_cast<int>(sText.size() + 1) * 2;
    std::vector<float> aCanvas(static_cast<size_t>(nCanvas) * nCanvas, 0.0f);
    Ink ink;
    int nPenX = nPixelHeight / 2;
    const int nBaseline = nCanvas / 2;
    for (char c : sText) {
        if (FT_Load_Char(pFace, static_cast<FT_ULong>(static_cast<unsigned char>(c)), FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot g = pFace->glyph;
        for (unsigned row = 0; row < g->bitmap.rows; ++row) {
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                const int x = nPenX + g->bitmap_left + static_cast<int>(col);
                // bitmap_top counts upwards from the baseline while canvas rows count downwards,
                // hence the subtraction.
                const int y = nBaseline - g->bitmap_top + static_cast<int>(row);
                const float f = g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col] / 255.0f;
                if (f > 0.0f && x >= 0 && y >= 0 && x < nCanvas && y < nCanvas) {
                    float& dst = aCanvas[static_cast<size_t>(y) * nCanvas + x];
                    // Where neighbouring glyphs overlap, their coverage adds up but stops at full.
                    dst = std::min(1.0f, dst + f);
                    ink = {std::min(ink.nLeft, x), std::min(ink.nTop, y), std::max(ink.nRight, x),
                           std::max(ink.nBottom, y)};
                }
            }
        }
        // The advance is in 64ths of a pixel, already squeezed by the transform: 640 moves the pen
        // 10 pixels.
        nPenX += static_cast<int>(g->advance.x >> 6);
    }
    TextMask mask;
    // An empty string or one of blanks alone gives a 0 x 0 mask.
    if (ink.nRight < ink.nLeft) {
        return mask;
    }
    // Both edges are inked, so columns 3 to 7 make a width of 5.
    mask.nWidth = ink.nRight - ink.nLeft + 1;
    mask.nHeight = ink.nBottom - ink.nTop + 1;
    for (int y = ink.nTop; y <= ink.nBottom; ++y) {
        for (int x = ink.nLeft; x <= ink.nRight; ++x) {
            mask.aCoverage.push_back(aCanvas[static_cast<size_t>(y) * nCanvas + x]);
        }
    }
    return mask;
}
