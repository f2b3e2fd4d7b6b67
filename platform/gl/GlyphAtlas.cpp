/*
 * Rasterises one font face at one size with FreeType and packs the glyphs into a single coverage
 * image. Create works on a local atlas: it opens the face, turns the wanted height into an em
 * size, then loads, places and copies each covered character. The result is moved out only on
 * success, so a failure leaves the caller's atlas as it was. Find then looks glyphs up by text
 * byte.
 */
#include "platform/gl/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int32_t kAtlasWidth = 512;
constexpr int32_t kPadding = 1;  // keeps linear sampling of one glyph off its neighbours

struct LibraryCloser {
    void operator()(FT_Library p) const { FT_Done_FreeType(p); }
};
struct FaceCloser {
    void operator()(FT_Face p) const { FT_Done_Face(p); }
};
using Library = std::unique_ptr<FT_LibraryRec_, LibraryCloser>;
using Face = std::unique_ptr<FT_FaceRec_, FaceCloser>;

bool IsCovered(int c)
{
    // Leaves out the control codes, 0 to 31 and 127 to 159.
    return (c >= 32 && c <= 126) || c >= 160;
}

// Ascent and descent in font units as Windows measures a cell: the OS/2 table's Windows metrics
// where the face has them.
void CellMetrics(FT_Face pFace, int32_t* pAscent, int32_t* pDescent)
{
    const auto* pOs2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(pFace, FT_SFNT_OS2));
    // A table with both values zero would give an empty cell, so the face's own metrics serve
    // instead; its descender is normally negative and is negated into a distance.
    if (pOs2 != nullptr && pOs2->usWinAscent + pOs2->usWinDescent > 0) {
        *pAscent = pOs2->usWinAscent;
        *pDescent = pOs2->usWinDescent;
    } else {
        *pAscent = pFace->ascender;
        *pDescent = -pFace->descender;
    }
}

// One bitmap row into coverage bytes; monochrome bitmaps hold one bit a pixel.
void CopyRow(const FT_Bitmap& bitmap, uint32_t nRow, uint8_t* pOut)
{
    const unsigned char* pIn = bitmap.buffer + static_cast<ptrdiff_t>(nRow) * bitmap.pitch;
    for (uint32_t x = 0; x < bitmap.width; ++x) {
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            // The leftmost pixel is the highest bit: x = 10 reads byte 1 with the mask 0x20.
            pOut[x] = (pIn[x / 8] & (0x80 >> (x % 8))) != 0 ? 255 : 0;
        } else {
            pOut[x] = pIn[x];
        }
    }
}

}  // namespace

const Glyph* GlyphAtlas::Find(unsigned char c) const
{
    return m_aGlyphs[c].bPresent ? &m_aGlyphs[c] : nullptr;
}

Status GlyphAtlas::Create(const FontFile& file, int32_t nHeight, bool bAntiAliased, GlyphAtlas* pAtlas)
{
    FT_Library pRawLibrary = nullptr;
    if (FT_Init_FreeType(&pRawLibrary) != 0) {
        std::fprintf(stderr, "%s: cannot start FreeType\n", file.sPath.c_str());
        return E_FAIL;
    }
    Library pLibrary(pRawLibrary);
    FT_Face pRawFace = nullptr;
    if (FT_New_Face(pLibrary.get(), file.sPath.c_str(), file.nIndex, &pRawFace) != 0) {
        std::fprintf(stderr, "%s: cannot open font face\n", file.sPath.c_str());
        return E_FAIL;
    }
    // Declared after the library so that the face is closed first; FT_Done_FreeType would
    // otherwise have freed it already.
    Face pFace(pRawFace);
    int32_t nAscent = 0;
    int32_t nDescent = 0;
    CellMetrics(pFace.get(), &nAscent, &nDescent);
    const double fUnits = pFace->units_per_EM > 0 ? pFace->units_per_EM : 2048.0;
    const double fCellUnits = nAscent + nDescent > 0 ? nAscent + nDescent : fUnits;
    // A positive height covers the whole cell: with 1000 units per em, ascent 900 and descent 300,
    // a height of 24 gives an em of 24 * 1000 / 1200 = 20 pixels. A height of 0 falls back to 16.
    const double fEm = nHeight > 0 ? nHeight * fUnits / fCellUnits : (nHeight < 0 ? -nHeight : 16.0);
    // FreeType takes 64ths of a point, and at 72 dpi a point is a pixel: an em of 20 goes in as
    // 1280.
    if (FT_Set_Char_Size(pFace.get(), 0, static_cast<FT_F26Dot6>(std::lround(fEm * 64.0)), 72, 72) != 0) {
        std::fprintf(stderr, "%s: cannot size font face\n", file.sPath.c_str());
        return E_FAIL;
    }
    GlyphAtlas atlas;
    atlas.m_nAscent = static_cast<int32_t>(std::lround(nAscent * fEm / fUnits));
    atlas.m_nCellHeight =
        nHeight > 0 ? nHeight : static_cast<int32_t>(std::lround(fCellUnits * fEm / fUnits));
    atlas.m_nWidth = kAtlasWidth;
    const FT_Int32 nLoad = FT_LOAD_RENDER | (bAntiAliased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);

    // Shelf packing: glyphs left to right, a new shelf when a row is full.
    int32_t nX = kPadding;
    int32_t nY = kPadding;
    int32_t nShelf = 0;
    for (int c = 0; c < 256; ++c) {
        if (!IsCovered(c) || FT_Load_Char(pFace.get(), static_cast<FT_ULong>(c), nLoad) != 0) {
            continue;
        }
        const FT_GlyphSlot pSlot = pFace->glyph;
        const FT_Bitmap& bitmap = pSlot->bitmap;
        const auto nWidth = static_cast<int32_t>(bitmap.width);
        const auto nRows = static_cast<int32_t>(bitmap.rows);
        // The padding on the right counts too: at x = 500 a glyph 12 wide needs 513 and starts a
        // new shelf.
        if (nX + nWidth + kPadding > kAtlasWidth) {
            nX = kPadding;
            nY += nShelf + kPadding;
            nShelf = 0;
        }
        Glyph& glyph = atlas.m_aGlyphs[c];
        // The advance comes in 64ths of a pixel and is rounded: 672, which is 10.5 pixels, becomes
        // 11.
        glyph = {nX,
                 nY,
                 nWidth,
                 nRows,
                 pSlot->bitmap_left,
                 pSlot->bitmap_top,
                 static_cast<int32_t>((pSlot->advance.x + 32) >> 6),
                 true};
        atlas.m_nHeight = std::max(atlas.m_nHeight, nY + nRows + kPadding);
        // The width is fixed, so a taller image only appends zeroed rows and the glyphs already
        // copied keep their offsets.
        atlas.m_aPixels.resize(static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(atlas.m_nHeight), 0);
        for (int32_t y = 0; y < nRows; ++y) {
            CopyRow(bitmap, static_cast<uint32_t>(y),
                    &atlas.m_aPixels[static_cast<size_t>(nY + y) * kAtlasWidth + static_cast<size_t>(nX)]);
        }
        nX += nWidth + kPadding;
        nShelf = std::max(nShelf, nRows);
    }
    if (atlas.m_nHeight == 0) {
        std::fprintf(stderr, "%s: font face has no printable characters\n", file.sPath.c_str());
        return E_FAIL;
    }
    *pAtlas = std::move(atlas);
    return S_OK;
}
