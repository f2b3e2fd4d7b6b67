#pragma once
// The mipmap levels of an RGBA8 image, built on the CPU. Each level halves the one above it (never
// below one texel) with a 2 x 2 box filter, down to 1 x 1; an odd last column or row is folded into
// its neighbour's box.
#include <cstdint>
#include <vector>

#include "core/ImageDecoder.h"

struct MipLevel {
    uint32_t nWidth = 0;
    uint32_t nHeight = 0;
    std::vector<uint8_t> aRgba;  // nWidth * nHeight * 4 bytes, top row first
};

using MipChain = std::vector<MipLevel>;

// The level below: max(1, width / 2) x max(1, height / 2), each texel the rounded mean of its box.
MipLevel HalveLevel(const MipLevel& level);
// Level 0 is the image itself (its pixels are moved in); the last level is 1 x 1.
MipChain BuildMipChain(DecodedImage image);
