#include "platform/gl/GlTexture.h"

#include <cassert>
#include <utility>

#include "platform/gl/GlApi.h"

GlTexture::GlTexture(const MipChain& aLevels, std::shared_ptr<GlContextLife> pLife)
    : m_pLife(std::move(pLife)),
      m_Texture(GlObjectKind::Texture, m_pLife),
      m_nWidth(aLevels.empty() ? 0 : aLevels.front().nWidth),
      m_nHeight(aLevels.empty() ? 0 : aLevels.front().nHeight),
      m_nSerial(m_pLife->NextSerial())
{
    assert(!aLevels.empty());
    ++m_pLife->m_nLiveTextures;
    // Rows arrive top row first, which is where texture coordinate v = 0 samples, as the game expects.
    // The levels are made on the CPU: glGenerateMipmap on llvmpipe draws, and every texture would
    // wait for the rasteriser threads. Level 0 goes first, so the driver sizes storage for the chain.
    glBindTexture(GL_TEXTURE_2D, m_Texture.Name());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (GlTextureArray::HasImmutableStorage()) {
        const MipLevel& top = aLevels.front();
        glTexStorage2D(GL_TEXTURE_2D, static_cast<GLsizei>(aLevels.size()), GL_RGBA8,
                       static_cast<GLsizei>(top.nWidth), static_cast<GLsizei>(top.nHeight));
        for (size_t nLevel = 0; nLevel < aLevels.size(); ++nLevel) {
            const MipLevel& level = aLevels[nLevel];
            glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(nLevel), 0, 0,
                            static_cast<GLsizei>(level.nWidth), static_cast<GLsizei>(level.nHeight), GL_RGBA,
                            GL_UNSIGNED_BYTE, level.aRgba.data());
        }
    } else {
        for (size_t nLevel = 0; nLevel < aLevels.size(); ++nLevel) {
            const MipLevel& level = aLevels[nLevel];
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(nLevel), GL_RGBA8,
                         static_cast<GLsizei>(level.nWidth), static_cast<GLsizei>(level.nHeight), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, level.aRgba.data());
        }
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(aLevels.size()) - 1);
}

GlTexture::GlTexture(std::shared_ptr<GlTextureArray> pArray, uint32_t nLayer, uint32_t nWidth,
                     uint32_t nHeight, std::shared_ptr<GlContextLife> pLife)
    : m_pLife(std::move(pLife)),
      m_nWidth(nWidth),
      m_nHeight(nHeight),
      m_nSerial(m_pLife->NextSerial()),
      m_pArray(std::move(pArray)),
      m_nLayer(nLayer)
{
    ++m_pLife->m_nLiveTextures;
}

GlTexture::~GlTexture()
{
    --m_pLife->m_nLiveTextures;
}
