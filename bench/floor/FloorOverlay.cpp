/*
 * Turns the layout's font, panel and text lines into one textured triangle list and draws it
 * blended over the scene. ReadLine collects the font and the items, MakeGlyphs fills the glyph
 * atlas from that font, and Build lays the items out with those glyphs and uploads everything. The
 * calls must come in that order, and only Build and Draw need the GL context.
 */
#include "bench/floor/FloorOverlay.h"

#include <cstddef>
#include <cstdio>

#include "bench/floor/FloorProgram.h"
#include "platform/gl/GlTextFont.h"
#include "platform/gl/GlTextShader.h"
#include "platform/gl/TextQuads.h"

bool FloorOverlay::ReadLine(const std::string& sKind, std::istringstream& line)
{
    if (sKind == "font") {
        int nItalic = 0, nAntiAliased = 0;
        std::string sFace;
        line >> m_Font.nHeight >> m_Font.nWeight >> nItalic >> nAntiAliased >> sFace;
        m_Font.bItalic = nItalic != 0;
        m_Font.bAntiAliased = nAntiAliased != 0;
        std::snprintf(m_Font.szFaceName, sizeof(m_Font.szFaceName), "%s", sFace.c_str());
        m_bFont = !line.fail();
        return m_bFont;
    }
    if (sKind != "panel" && sKind != "text") {
        return false;
    }
    Item item;
    item.bText = sKind == "text";
    // The four edges are decimal and the colour is hexadecimal without a prefix, so 80ff0000 reads
    // as 0x80ff0000.
    line >> item.rect.nLeft >> item.rect.nTop >> item.rect.nRight >> item.rect.nBottom >> std::hex >>
        item.nColour >> std::dec;
    if (item.bText) {
        line.get();  // the space before the text, which runs to the line's end
        std::getline(line, item.sText);
    }
    // A text line that ends after its colour sets eof and fail together; it is kept as an empty
    // text.
    if (line.fail() && !(item.bText && line.eof())) {
        return false;
    }
    m_aItems.push_back(item);
    return true;
}

bool FloorOverlay::MakeGlyphs(std::string* psWhy)
{
    if (Failed(GlTextFont::MakeGlyphs(m_Font, &m_File, &m_Glyphs))) {
        *psWhy = std::string("no face for the font ") + m_Font.szFaceName;
        return false;
    }
    return true;
}

bool FloorOverlay::Build(int nWidth, int nHeight)
{
    std::vector<GlTextVertex> aVertices;
    // Items go in by layout order and Draw has no depth test, so a later item covers an earlier
    // one.
    for (const Item& item : m_aItems) {
        if (item.bText) {
            LayOutText(m_Glyphs, item.sText.c_str(), item.rect, item.nColour, &aVertices);
        } else {
            AppendPanel(item.rect, item.nColour, &aVertices);
        }
    }
    m_nVertices = static_cast<GLsizei>(aVertices.size());
    m_nProgram = LinkFloorProgram(kTextVertexShader, kTextFragmentShader);
    if (m_nProgram == 0) {
        return false;
    }
    // glUniform calls write to the program in use, so it has to be bound first.
    glUseProgram(m_nProgram);
    glUniform2f(glGetUniformLocation(m_nProgram, "uScreen"), static_cast<float>(nWidth),
                static_cast<float>(nHeight));
    glUniform1i(glGetUniformLocation(m_nProgram, "uAtlas"), 0);

    glGenTextures(1, &m_nAtlas);
    glBindTexture(GL_TEXTURE_2D, m_nAtlas);
    // Atlas rows are one byte a pixel; under the default alignment of 4, a 10-pixel row would be
    // read as 12 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_Glyphs.Width(), m_Glyphs.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 m_Glyphs.Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &m_nVertexArray);
    glBindVertexArray(m_nVertexArray);
    glGenBuffers(1, &m_nBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_nBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(GlTextVertex) * aVertices.size()),
                 aVertices.data(), GL_STATIC_DRAW);
    constexpr GLsizei kStride = sizeof(GlTextVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(GlTextVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(GlTextVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised, so each colour byte 0 to 255 reaches the shader as 0.0 to 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<const void*>(offsetof(GlTextVertex, nColour)));
    glBindVertexArray(0);
    return true;
}

void FloorOverlay::Draw() const
{
    if (m_nVertices == 0) {
        return;
    }
    glUseProgram(m_nProgram);
    glBindVertexArray(m_nVertexArray);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_nAtlas);
    // The overlay covers the scene whatever its depth, and its quads show whichever way they wind.
    // Blending stays on and culling off afterwards; the scene sets both again for each of its
    // calls.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, m_nVertices);
    glEnable(GL_DEPTH_TEST);
}
