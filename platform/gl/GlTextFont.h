#pragma once
// A text font for GlDevice: a system face found by FontMatch, its glyphs in one atlas texture, and
// text laid out as glyph quads in window pixels. DrawText calls between Begin and End become one
// batch; outside a batch each call is its own. Must not be used after its device is destroyed.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Device.h"
#include "platform/gl/FontMatch.h"
#include "platform/gl/GlCommands.h"
#include "platform/gl/GlHandle.h"
#include "platform/gl/GlyphAtlas.h"

class FontReadAhead;
class GlDevice;

class GlTextFont : public TextFont {
public:
    // Uses the glyphs made ahead for the description when pAhead has them, else makes them now.
    static Status Create(const FontDescription& description, GlDevice* pDevice,
                         std::shared_ptr<GlContextLife> pLife, std::unique_ptr<GlTextFont>* ppFont,
                         FontReadAhead* pAhead = nullptr);
    // The face and glyphs of a description without any GL (any thread may make them): the system's
    // face for its name, else the installed serif face. E_FAIL when neither can be used.
    static Status MakeGlyphs(const FontDescription& description, FontFile* pFile, GlyphAtlas* pGlyphs);

    Status Begin() override;
    // Returns the cell height, or 0 when nothing can be drawn (no scene, empty text).
    int32_t DrawText(const char* szText, const TextRect& rect, uint32_t nColour) override;
    // A quad whose texture coordinates lie outside the atlas: the text shader fills it whole.
    Status FillRect(const TextRect& rect, uint32_t nColour) override;
    Status End() override;

    // Text from the rectangle's top left on one line, cut at the rectangle's edges.
    void Layout(const char* szText, const TextRect& rect, uint32_t nColour,
                std::vector<GlTextVertex>* pOut) const;
    int32_t MeasureWidth(const char* szText) const;
    int32_t CellHeight() const { return m_Glyphs.CellHeight(); }
    const FontFile& File() const { return m_File; }
    const std::shared_ptr<GlHandle>& Atlas() const { return m_pAtlas; }
    uint32_t AtlasSerial() const { return m_nAtlasSerial; }

private:
    GlTextFont() = default;

    GlDevice* m_pDevice = nullptr;
    FontFile m_File;
    GlyphAtlas m_Glyphs;
    std::shared_ptr<GlHandle> m_pAtlas;
    uint32_t m_nAtlasSerial = 0;
    bool m_bInBatch = false;
    std::vector<GlTextVertex> m_aBatch;
};
