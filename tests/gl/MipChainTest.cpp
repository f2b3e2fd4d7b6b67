// The CPU mipmap chain: sizes down to 1 x 1 and each texel the rounded mean of its 2 x 2 box.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gl/MipChain.h"

namespace {

// The byte count is not checked against the size, so a case has to give nWidth * nHeight * 4 bytes
// itself.
MipLevel Level(uint32_t nWidth, uint32_t nHeight, std::vector<uint8_t> aRgba)
{
    MipLevel level;
    level.nWidth = nWidth;
    level.nHeight = nHeight;
    level.aRgba = std::move(aRgba);
    return level;
}

struct HalveCase {
    const char* szName;
    MipLevel from;
    MipLevel expected;
};

TEST(MipChainTest, HalvingAveragesEachBoxPerChannel)
{
    // The first case has channel sums of 510, and 510 / 4 = 127.5 must give 128, so halves round
    // up. In the second case red is 41 / 4 = 10.25, so 10, and alpha is 7 / 4 = 1.75, so 2. In the
    // 1 x 2 column alpha is the mean of 0 and 255, again 127.5 and 128. In the 3 x 1 row the
    // expected 50 is the mean of the first two columns, 0 and 100.
    const HalveCase aCases[] = {
        {"2 x 2 black and white checker: mid grey, alpha kept",
         Level(2, 2, {0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255}),
         Level(1, 1, {128, 128, 128, 255})},
        {"channels stay apart and round to nearest",
         Level(2, 2, {10, 0, 100, 1, 11, 0, 100, 2, 10, 4, 100, 2, 10, 0, 104, 2}),
         Level(1, 1, {10, 1, 101, 2})},
        {"4 x 2: two boxes side by side",
         Level(4, 2, {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255,
                      255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255}),
         Level(2, 1, {255, 0, 0, 255, 0, 0, 255, 255})},
        {"1 x 2 column: the single column is its own neighbour", Level(1, 2, {0, 0, 0, 0, 200, 100, 50, 255}),
         Level(1, 1, {100, 50, 25, 128})},
        {"3 x 1 row: the odd last column is folded into the box",
         Level(3, 1, {0, 0, 0, 0, 100, 100, 100, 100, 250, 250, 250, 250}), Level(1, 1, {50, 50, 50, 50})},
    };
    for (const HalveCase& c : aCases) {
        SCOPED_TRACE(c.szName);
        const MipLevel below = HalveLevel(c.from);
        EXPECT_EQ(below.nWidth, c.expected.nWidth);
        EXPECT_EQ(below.nHeight, c.expected.nHeight);
        EXPECT_EQ(below.aRgba, c.expected.aRgba);
    }
}

// aSizes holds width and height of each expected level, the input's own size first.
struct ChainCase {
    uint32_t nWidth;
    uint32_t nHeight;
    std::vector<std::pair<uint32_t, uint32_t>> aSizes;
};

TEST(MipChainTest, ChainHalvesDownToOneTexelAndKeepsLevelZero)
{
    // A side is halved rounding down and stays at 1 once it gets there: 5 x 3 gives 2 x 1, then 1
    // x 1, and 1 x 2 still needs one more level.
    const ChainCase aCases[] = {
        {1, 1, {{1, 1}}},
        {2, 2, {{2, 2}, {1, 1}}},
        {128, 256, {{128, 256}, {64, 128}, {32, 64}, {16, 32}, {8, 16}, {4, 8}, {2, 4}, {1, 2}, {1, 1}}},
        {5, 3, {{5, 3}, {2, 1}, {1, 1}}},
    };
    for (const ChainCase& c : aCases) {
        SCOPED_TRACE(std::to_string(c.nWidth) + " x " + std::to_string(c.nHeight));
        DecodedImage image;
        image.nWidth = c.nWidth;
        image.nHeight = c.nHeight;
        // The cast wraps at 256, and the factor 7 makes neighbouring bytes differ, so a level
        // built from the wrong texels shows.
        for (uint32_t i = 0; i < c.nWidth * c.nHeight * 4; ++i) {
            image.aRgba.push_back(static_cast<uint8_t>(i * 7));
        }
        // Copied first because the image is moved into BuildMipChain on the next line.
        const std::vector<uint8_t> aTop = image.aRgba;
        const MipChain chain = BuildMipChain(std::move(image));
        // Stops the test here on a mismatch, since the loop below indexes aSizes by the chain's
        // length.
        ASSERT_EQ(chain.size(), c.aSizes.size());
        EXPECT_EQ(chain[0].aRgba, aTop);
        for (size_t i = 0; i < chain.size(); ++i) {
            EXPECT_EQ(chain[i].nWidth, c.aSizes[i].first) << "level " << i;
            EXPECT_EQ(chain[i].nHeight, c.aSizes[i].second) << "level " << i;
            EXPECT_EQ(chain[i].aRgba.size(), size_t{chain[i].nWidth} * chain[i].nHeight * 4) << "level " << i;
            if (i > 0) {
                // Each level comes from the rounded level just above it, not from level 0.
                EXPECT_EQ(chain[i].aRgba, HalveLevel(chain[i - 1]).aRgba) << "level " << i;
            }
        }
    }
}

}  // namespace
