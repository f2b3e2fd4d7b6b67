#pragma once
// Anti-aliased text coverage from a TrueType font through FreeType.
#include <string>
#include <vector>

struct TextMask {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<float> aCoverage;  // 0..1, top row first
};

class GlyphRasterizer {
public:
    GlyphRasterizer() = default;
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    // False (with a stderr line) when the font file cannot be used.
    bool Open(const std::string& sFontFile);
    // The string's ink, cropped to its bounding box, drawn nPixelHeight pixels per em and
    // squeezed horizontally by fWidthScale.
    TextMask Render(const std::string& sText, int nPixelHeight, double fWidthScale) const;

private:
    void* m_pLibrary = nullptr;  // FT_Library
    void* m_pFace = nullptr;     // FT_Face
};
