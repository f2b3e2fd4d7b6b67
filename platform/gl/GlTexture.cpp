#include "platform/gl/GlTexture.h"

#include <epoxy/gl.h>

#include <utility>

GlTexture::GlTexture(const DecodedImage& image, std::shared_ptr<GlContextLife> pLife)
    : m_pLife(std::move(pLife)),
      m_Texture(GlObjectKind::Texture, m_pLife),
      m_nWidth(image.nWidth),
      m_nHeight(image.nHeight),
      m_nSerial(m_pLife->NextSerial())
{
    ++m_pLife->m_nLiveTextures;
    // Rows arrive top row first, which is where texture coordinate v = 0 samples, as the game expects.
    glBindTexture(GL_TEXTURE_2D, m_Texture.Name());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(m_nWidth), static_cast<GLsizei>(m_nHeight), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, image.aRgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
}

GlTexture::~GlTexture() { --m_pLife->m_nLiveTextures; }
