#pragma once
// An immutable RGBA8 texture with its full mipmap chain, every level uploaded as given: a GL texture
// of its own, or one layer of a GlTextureArray that it shares with textures of the same shape.
#include <cstdint>
#include <memory>

#include "platform/Device.h"
#include "platform/gl/GlHandle.h"
#include "platform/gl/GlTextureArray.h"
#include "platform/gl/MipChain.h"

class GlTexture final : public Texture, public std::enable_shared_from_this<GlTexture> {
public:
    // aLevels: level 0 first, each level half the one above, down to 1 x 1 (BuildMipChain).
    GlTexture(const MipChain& aLevels, std::shared_ptr<GlContextLife> pLife);
    // Layer nLayer of pArray, already uploaded; the array lives as long as its last texture.
    GlTexture(std::shared_ptr<GlTextureArray> pArray, uint32_t nLayer, uint32_t nWidth, uint32_t nHeight,
              std::shared_ptr<GlContextLife> pLife);
    ~GlTexture() override;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    uint32_t GetWidth() const override { return m_nWidth; }
    uint32_t GetHeight() const override { return m_nHeight; }

    // The GL texture to bind: a GL_TEXTURE_2D_ARRAY when IsLayer, else a GL_TEXTURE_2D.
    uint32_t Name() const { return m_pArray ? m_pArray->Name() : m_Texture.Name(); }
    bool IsLayer() const { return m_pArray != nullptr; }
    uint32_t Layer() const { return m_nLayer; }
    uint32_t Serial() const { return m_nSerial; }
    const GlContextLife* Life() const { return m_pLife.get(); }

private:
    std::shared_ptr<GlContextLife> m_pLife;
    GlHandle m_Texture;
    uint32_t m_nWidth = 0;
    uint32_t m_nHeight = 0;
    uint32_t m_nSerial = 0;
    std::shared_ptr<GlTextureArray> m_pArray;
    uint32_t m_nLayer = 0;
};
