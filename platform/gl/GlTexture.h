#pragma once
// An immutable RGBA8 texture with its full mipmap chain, every level uploaded as given.
#include <cstdint>
#include <memory>

#include "platform/Device.h"
#include "platform/gl/MipChain.h"
#include "platform/gl/GlHandle.h"

class GlTexture : public Texture, public std::enable_shared_from_this<GlTexture> {
public:
    // aLevels: level 0 first, each level half the one above, down to 1 x 1 (BuildMipChain).
    GlTexture(const MipChain& aLevels, std::shared_ptr<GlContextLife> pLife);
    ~GlTexture() override;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    uint32_t GetWidth() const override { return m_nWidth; }
    uint32_t GetHeight() const override { return m_nHeight; }

    uint32_t Name() const { return m_Texture.Name(); }
    uint32_t Serial() const { return m_nSerial; }
    const GlContextLife* Life() const { return m_pLife.get(); }

private:
    std::shared_ptr<GlContextLife> m_pLife;
    GlHandle m_Texture;
    uint32_t m_nWidth = 0;
    uint32_t m_nHeight = 0;
    uint32_t m_nSerial = 0;
};
