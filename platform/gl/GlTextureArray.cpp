/*
 * Allocates one GL array texture with room for a fixed number of equally shaped images and fills
 * its layers in order, with no way to free or reuse one. The constructor reserves every mipmap
 * level for all layers and records the level sizes. Fits checks a chain against those sizes and
 * the count of used layers, and Add, which needs that check to hold, uploads the pixels. The
 * constructor and Add both leave the texture bound.
 */
#include "platform/gl/GlTextureArray.h"

#include <cassert>

#include "platform/gl/GlApi.h"

GlTextureArray::GlTextureArray(const MipChain& shape, uint32_t nLayers, std::shared_ptr<GlContextLife> pLife)
    : m_Texture(GlObjectKind::Texture, std::move(pLife)), m_nLayers(nLayers)
{
    assert(!shape.empty() && nLayers > 0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, m_Texture.Name());
    // Kept for Fits, which has to compare later chains after shape itself may be gone.
    for (const MipLevel& level : shape) {
        m_aLevelSizes.emplace_back(level.nWidth, level.nHeight);
    }
    if (HasImmutableStorage()) {
        const MipLevel& top = shape.front();
        glTexStorage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLsizei>(shape.size()), GL_RGBA8,
                       static_cast<GLsizei>(top.nWidth), static_cast<GLsizei>(top.nHeight),
                       static_cast<GLsizei>(nLayers));
    } else {
        // The layer count stays the same at every level while width and height shrink; the null
        // pointer reserves storage without pixels.
        for (size_t nLevel = 0; nLevel < shape.size(); ++nLevel) {
            const MipLevel& level = shape[nLevel];
            glTexImage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLint>(nLevel), GL_RGBA8,
                         static_cast<GLsizei>(level.nWidth), static_cast<GLsizei>(level.nHeight),
                         static_cast<GLsizei>(nLayers), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        }
    }
    // Sampling stops at the last level allocated: nine levels, from 256 x 256 to 1 x 1, give a
    // maximum of 8.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(shape.size()) - 1);
}

bool GlTextureArray::HasImmutableStorage()
{
    return GlHasTextureStorage();
}

bool GlTextureArray::SameShape(const MipChain& a, const MipChain& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].nWidth != b[i].nWidth || a[i].nHeight != b[i].nHeight) {
            return false;
        }
    }
    return true;
}

bool GlTextureArray::Fits(const MipChain& chain) const
{
    if (m_nUsed >= m_nLayers || chain.size() != m_aLevelSizes.size()) {
        return false;
    }
    for (size_t i = 0; i < chain.size(); ++i) {
        if (chain[i].nWidth != m_aLevelSizes[i].first || chain[i].nHeight != m_aLevelSizes[i].second) {
            return false;
        }
    }
    return true;
}

uint32_t GlTextureArray::Add(const MipChain& chain)
{
    assert(Fits(chain));
    const uint32_t nLayer = m_nUsed++;
    glBindTexture(GL_TEXTURE_2D_ARRAY, m_Texture.Name());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t nLevel = 0; nLevel < chain.size(); ++nLevel) {
        const MipLevel& level = chain[nLevel];
        // The layer is the z offset and the depth is 1, so the other layers keep their pixels.
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLint>(nLevel), 0, 0, static_cast<GLint>(nLayer),
                        static_cast<GLsizei>(level.nWidth), static_cast<GLsizei>(level.nHeight), 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, level.aRgba.data());
    }
    return nLayer;
}
