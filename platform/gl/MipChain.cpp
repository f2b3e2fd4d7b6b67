/*
 * BuildMipChain takes over the image's pixels as level 0, then halves the newest level until both
 * sides are 1. HalveLevel picks two source rows for each output row and HalveRow averages them. A
 * 5 x 3 image gives 2 x 1, then 1 x 1.
 */
#include "platform/gl/MipChain.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace {

// Rows y0 and y1 of the level above, into row y of the level below.
void HalveRow(const uint8_t* pRow0, const uint8_t* pRow1, uint32_t nFromWidth, uint32_t nToWidth,
              uint8_t* pOut)
{
    for (uint32_t x = 0; x < nToWidth; ++x) {
        const uint32_t x0 = 2 * x * 4;
        // The clamp acts only when the source is one texel wide: x1 then equals x0 and that column
        // counts twice.
        const uint32_t x1 = std::min(2 * x + 1, nFromWidth - 1) * 4;
        for (uint32_t c = 0; c < 4; ++c) {
            const uint32_t nSum = uint32_t{pRow0[x0 + c]} + pRow0[x1 + c] + pRow1[x0 + c] + pRow1[x1 + c];
            // Adding 2 before dividing rounds to nearest: a sum of 5 gives 1, a sum of 6 gives 2.
            pOut[x * 4 + c] = static_cast<uint8_t>((nSum + 2) / 4);
        }
    }
}

}  // namespace

MipLevel HalveLevel(const MipLevel& level)
{
    assert(level.nWidth > 0 && level.nHeight > 0 &&
           level.aRgba.size() == size_t{level.nWidth} * level.nHeight * 4);
    MipLevel below;
    below.nWidth = std::max(1u, level.nWidth / 2);
    below.nHeight = std::max(1u, level.nHeight / 2);
    below.aRgba.resize(size_t{below.nWidth} * below.nHeight * 4);
    const size_t nFromStride = size_t{level.nWidth} * 4;
    for (uint32_t y = 0; y < below.nHeight; ++y) {
        // A source one row high is read twice in the same way.
        const uint32_t y1 = std::min(2 * y + 1, level.nHeight - 1);
        HalveRow(&level.aRgba[2 * y * nFromStride], &level.aRgba[y1 * nFromStride], level.nWidth,
                 below.nWidth, &below.aRgba[size_t{y} * below.nWidth * 4]);
    }
    return below;
}

MipChain BuildMipChain(DecodedImage image)
{
    MipChain chain;
    MipLevel top;
    top.nWidth = image.nWidth;
    top.nHeight = image.nHeight;
    top.aRgba = std::move(image.aRgba);
    chain.push_back(std::move(top));
    while (chain.back().nWidth > 1 || chain.back().nHeight > 1) {
        MipLevel below = HalveLevel(chain.back());
        chain.push_back(std::move(below));
    }
    return chain;
}
