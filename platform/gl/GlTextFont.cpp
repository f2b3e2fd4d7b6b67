/*
 * Makes glyphs and their atlas texture from a font description, then turns text and filled
 * rectangles into vertices that the device records. Create runs once per font: it takes glyphs
 * made ahead or calls MakeGlyphs, then uploads them, so it needs a current GL context. DrawText
 * and FillRect add to m_aBatch between Begin and End, which hands the list over in one RecordText
 * call; otherwise they record a list of their own at once. Both refuse work while the device is
 * outside a scene.
 */
#include "platform/gl/GlTextFont.h"

#include <cstdio>
#include <utility>

#include "core/RegularFile.h"
#include "platform/gl/FontReadAhead.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlDevice.h"
#include "platform/gl/TextQuads.h"

namespace {

// The serif bold face of fonts-liberation2, which the install step puts on every machine.
constexpr const char* kInstalledFontFile = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf";

std::shared_ptr<GlHandle> UploadAtlas(const GlyphAtlas& glyphs, std::shared_ptr<GlContextLife> pLife)
{
    auto pAtlas = std::make_shared<GlHandle>(GlObjectKind::Texture, std::move(pLife));
    glBindTexture(GL_TEXTURE_2D, pAtlas->Name());
    // Rows are read as exactly Width() bytes. With GL's default alignment of 4, a 30-pixel row
    // would be read with a stride of 32 bytes, which skews the glyphs and runs past the end of the
    // pixels.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, glyphs.Width(), glyphs.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 glyphs.Pixels().data());
    // Glyphs stand on whole pixels, one texel to a pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return pAtlas;
}

}  // namespace

Status GlTextFont::MakeGlyphs(const FontDescription& description, FontFile* pFile, GlyphAtlas* pGlyphs)
{
    // Only 0 is replaced, by 16; a negative height goes to the atlas as it is.
    const int32_t nHeight = description.nHeight != 0 ? description.nHeight : 16;
    const bool bMatched =
        Succeeded(MatchSystemFont(description.szFaceName, description.nWeight, description.bItalic, pFile));
    // A matched face whose atlas can't be made also falls through to the installed file.
    if (bMatched && Succeeded(GlyphAtlas::Create(*pFile, nHeight, description.bAntiAliased, pGlyphs))) {
        return S_OK;
    }
    // fontconfig may know no font at all (an empty configuration): the file the install step puts
    // on the machine is tried by its path before the font is given up.
    *pFile = FontFile{kInstalledFontFile, 0, "Liberation Serif", kInstalledFontFile};
    if (IsRegularFile(kInstalledFontFile) &&
        Succeeded(GlyphAtlas::Create(*pFile, nHeight, description.bAntiAliased, pGlyphs))) {
        return S_OK;
    }
    return E_FAIL;
}

Status GlTextFont::Create(const FontDescription& description, GlDevice* pDevice,
                          std::shared_ptr<GlContextLife> pLife, std::unique_ptr<GlTextFont>* ppFont,
                          FontReadAhead* pAhead)
{
    std::unique_ptr<GlTextFont> pFont(new GlTextFont());
    pFont->m_pDevice = pDevice;
    Status hr = E_FAIL;
    // When Take returns true, its status stands: a failure made ahead is not tried again by
    // MakeGlyphs.
    if (pAhead == nullptr || !pAhead->Take(description, &hr, &pFont->m_File, &pFont->m_Glyphs)) {
        hr = MakeGlyphs(description, &pFont->m_File, &pFont->m_Glyphs);
    }
    if (Failed(hr)) {
        std::fprintf(stderr, "%s: no system font for this face\n", description.szFaceName);
        return E_FAIL;
    }
    // The serial is taken first because the next line moves pLife away.
    pFont->m_nAtlasSerial = pLife->NextSerial();
    pFont->m_pAtlas = UploadAtlas(pFont->m_Glyphs, std::move(pLife));
    *ppFont = std::move(pFont);
    return S_OK;
}

Status GlTextFont::Begin()
{
    // A second Begin without an End drops what was gathered so far.
    m_bInBatch = true;
    m_aBatch.clear();
    return S_OK;
}

int32_t GlTextFont::DrawText(const char* szText, const TextRect& rect, uint32_t nColour)
{
    if (szText == nullptr || !m_pDevice->IsInScene()) {
        return 0;
    }
    if (m_bInBatch) {
        Layout(szText, rect, nColour, &m_aBatch);
    } else {
        std::vector<GlTextVertex> aVertices;
        Layout(szText, rect, nColour, &aVertices);
        m_pDevice->RecordText(*this, aVertices);
    }
    return CellHeight();
}

Status GlTextFont::FillRect(const TextRect& rect, uint32_t nColour)
{
    if (!m_pDevice->IsInScene() || rect.nLeft >= rect.nRight || rect.nTop >= rect.nBottom) {
        return E_FAIL;
    }
    if (m_bInBatch) {
        // Panels and text share one list, so a panel filled before a text also precedes it in the
        // batch.
        AppendPanel(rect, nColour, &m_aBatch);
        return S_OK;
    }
    std::vector<GlTextVertex> aVertices;
    AppendPanel(rect, nColour, &aVertices);
    return m_pDevice->RecordText(*this, aVertices);
}

Status GlTextFont::End()
{
    if (!m_bInBatch) {
        return E_FAIL;
    }
    // Cleared before recording, so the batch is over even if RecordText fails.
    m_bInBatch = false;
    const Status hr = m_pDevice->RecordText(*this, m_aBatch);
    m_aBatch.clear();
    return hr;
}

int32_t GlTextFont::MeasureWidth(const char* szText) const
{
    int32_t nWidth = 0;
    for (const char* p = szText; *p != '\0'; ++p) {
        // The cast keeps bytes above 127 positive: 0xE9 is looked up as 233, not -23 where char is
        // signed. A byte without a glyph adds no width. The text must not be null.
        if (const Glyph* pGlyph = m_Glyphs.Find(static_cast<unsigned char>(*p))) {
            nWidth += pGlyph->nAdvance;
        }
    }
    return nWidth;
}

void GlTextFont::Layout(const char* szText, const TextRect& rect, uint32_t nColour,
                        std::vector<GlTextVertex>* pOut) const
{
    LayOutText(m_Glyphs, szText, rect, nColour, pOut);
}
