#pragma once
// One GL 2D array texture holding images of a single shape (the same size at every mipmap level),
// one per layer, filled in order. The faces of the pieces share one, so the pieces can be drawn
// together with one texture bound, and a face the pieces share is uploaded once.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gl/GlHandle.h"
#include "platform/gl/MipChain.h"

class GlTextureArray {
public:
    // Storage for nLayers images shaped as shape's levels; nothing is uploaded yet.
    GlTextureArray(const MipChain& shape, uint32_t nLayers, std::shared_ptr<GlContextLife> pLife);

    // Whether chain has this array's shape and a layer is still free.
    bool Fits(const MipChain& chain) const;
    // Uploads every level of chain into the next free layer and returns its index. Needs Fits.
    uint32_t Add(const MipChain& chain);

    uint32_t Name() const { return m_Texture.Name(); }

    // Whether the context can allocate a texture's whole chain in one call (glTexStorage*): the
    // driver then makes the storage once, instead of a level at a time and again, all levels copied
    // together, when the texture is first drawn.
    static bool HasImmutableStorage();
    static bool SameShape(const MipChain& a, const MipChain& b);

private:
    GlHandle m_Texture;
    std::vector<std::pair<uint32_t, uint32_t>> m_aLevelSizes;
    uint32_t m_nLayers = 0;
    uint32_t m_nUsed = 0;
};
