#pragma once
// The glyphs of one face and size rasterised by FreeType into one 8-bit coverage image. Covers the
// printable ASCII characters and Latin-1 (text bytes are read as Latin-1 code points).
//
// Size: a positive height is the character cell (ascent + descent of the face's Windows metrics), as
// the game's font descriptions mean it; a negative height is the em size in pixels.
#include <cstdint>
#include <vector>

#include "core/Status.h"
#include "platform/gl/FontMatch.h"

struct Glyph {
    int32_t nAtlasX = 0;
    int32_t nAtlasY = 0;
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    int32_t nLeft = 0;  // from the pen to the bitmap's left edge
    int32_t nTop = 0;   // from the baseline up to the bitmap's top edge
    int32_t nAdvance = 0;
    bool bPresent = false;
};

class GlyphAtlas {
public:
    // Writes a stderr line naming the file when FreeType cannot use it.
    static Status Create(const FontFile& file, int32_t nHeight, bool bAntiAliased, GlyphAtlas* pAtlas);

    const Glyph* Find(unsigned char c) const;
    int32_t Ascent() const { return m_nAscent; }
    int32_t CellHeight() const { return m_nCellHeight; }
    int32_t Width() const { return m_nWidth; }
    int32_t Height() const { return m_nHeight; }
    const std::vector<uint8_t>& Pixels() const { return m_aPixels; }

private:
    Glyph m_aGlyphs[256] = {};
    int32_t m_nAscent = 0;
    int32_t m_nCellHeight = 0;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    std::vector<uint8_t> m_aPixels;
};
