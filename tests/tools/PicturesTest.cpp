// The generated pictures decode, and the piece faces show their colour on ivory.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/ImageDecoder.h"
#include "tests/tools/DataFolder.h"

namespace {

struct Colour {
    int r, g, b;
};

// Four bytes a pixel with no padding between rows: in a picture 128 wide, (2, 1) starts at byte
// (128 + 2) * 4 = 520. The caller keeps x and y inside the picture.
Colour PixelAt(const DecodedImage& image, uint32_t x, uint32_t y)
{
    const uint8_t* p = &image.aRgba[(static_cast<size_t>(y) * image.nWidth + x) * 4];
    return {p[0], p[1], p[2]};
}

// Each channel must pass on its own, the limit included: with a tolerance of 40, kRed accepts red
// values from 164 to 244.
bool Near(const Colour& a, const Colour& b, int nTolerance)
{
    return std::abs(a.r - b.r) <= nTolerance && std::abs(a.g - b.g) <= nTolerance &&
           std::abs(a.b - b.b) <= nTolerance;
}

// Pixels of the face area (the top 224 rows) within a tolerance of colour c.
int CountNear(const DecodedImage& image, const Colour& c)
{
    int n = 0;
    // Reads 224 rows whatever the picture's height, so the caller must check the height first.
    for (uint32_t y = 0; y < 224; ++y) {
        for (uint32_t x = 0; x < image.nWidth; ++x) {
            // Red and amber are the closest inks, yet their greens differ by 102, more than twice
            // the tolerance, so no pixel counts as both.
            n += Near(PixelAt(image, x, y), c, 40) ? 1 : 0;
        }
    }
    return n;
}

struct FaceCase {
    std::string sFile;
    Colour ink;     // the number's colour
    Colour second;  // a second colour a joker wears; the ink again for numbered pieces
};

const Colour kRed{204, 18, 15};
const Colour kAmber{219, 120, 0};
const Colour kBlue{15, 61, 189};
const Colour kBlack{18, 18, 20};
const Colour kIvory{246, 238, 215};

// 4 * 13 numbered faces and two jokers make 54 cases.
std::vector<FaceCase> AllFaces()
{
    std::vector<FaceCase> a;
    const std::pair<char, Colour> aColours[] = {{'R', kRed}, {'Y', kAmber}, {'L', kBlue}, {'B', kBlack}};
    for (const auto& [cLetter, colour] : aColours) {
        for (int n = 1; n <= 13; ++n) {
            char sz[16];
            // The number is padded to two digits, so R and 7 give R07.jpg; the test names rely on
            // the three characters before the dot.
            std::snprintf(sz, sizeof(sz), "%c%02d.jpg", cLetter, n);
            a.push_back({sz, colour, colour});
        }
    }
    // Each joker is checked for both colours, and the one listed first must meet the higher
    // minimum.
    a.push_back({"J01.jpg", kRed, kBlack});
    a.push_back({"J02.jpg", kBlack, kRed});
    return a;
}

// GoogleTest finds this by argument-dependent lookup and prints the file name for a failing case.
void PrintTo(const FaceCase& c, std::ostream* pOut)
{
    *pOut << c.sFile;
}

class FacePicturesTest : public DataFolderTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(FacePicturesTest, ShowsItsColourOnIvoryWithAPlainStripBelow)
{
    const FaceCase& c = GetParam();
    DecodedImage image;
    ASSERT_EQ(DecodeImageFile(c.sFile.c_str(), &image), S_OK);
    // Fatal checks, because the loops below index pixels by these sizes.
    ASSERT_EQ(image.nWidth, 128u);
    ASSERT_EQ(image.nHeight, 256u);
    EXPECT_GT(CountNear(image, c.ink), 600) << "too little ink of the piece's colour";
    // For a numbered piece this repeats the ink's count against a lower minimum, so only a joker
    // can fail here alone.
    EXPECT_GT(CountNear(image, c.second), 150) << "the second colour is missing";
    EXPECT_GT(CountNear(image, kIvory), 128 * 224 / 2) << "the face is not mostly ivory";
    // Samples 5 rows by 12 columns, 60 pixels; rows 224 to 235, just under the face area, are left
    // out.
    for (uint32_t y = 236; y < 256; y += 4) {
        for (uint32_t x = 16; x < 112; x += 8) {
            EXPECT_TRUE(Near(PixelAt(image, x, y), kIvory, 24)) << "strip pixel " << x << ", " << y;
        }
    }
}

// Test names allow no dot, so R01.jpg becomes R01.
INSTANTIATE_TEST_SUITE_P(AllPieces, FacePicturesTest, ::testing::ValuesIn(AllFaces()),
                         [](const auto& info) { return info.param.sFile.substr(0, 3); });

struct MaterialCase {
    const char* szFile;
    Colour average;  // the picture's mean colour, roughly
};

const MaterialCase kMaterials[] = {
    {"Felt.jpg", {18, 102, 43}},   {"Wood.jpg", {105, 60, 30}},     {"Rack.jpg", {205, 155, 98}},
    {"Skin.jpg", {240, 194, 158}}, {"Marker.jpg", {178, 255, 115}}, {"Cuff.jpg", {230, 232, 240}},
};

void PrintTo(const MaterialCase& c, std::ostream* pOut)
{
    *pOut << c.szFile;
}

class MaterialPicturesTest : public DataFolderTest, public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(MaterialPicturesTest, DecodesWithItsColour)
{
    DecodedImage image;
    ASSERT_EQ(DecodeImageFile(GetParam().szFile, &image), S_OK);
    double aSum[3] = {};
    // Steps over whole pixels and leaves the fourth byte, alpha, out of the mean.
    for (size_t i = 0; i < image.aRgba.size(); i += 4) {
        for (int k = 0; k < 3; ++k) {
            aSum[k] += image.aRgba[i + static_cast<size_t>(k)];
        }
    }
    const double fPixels = static_cast<double>(image.nWidth) * image.nHeight;
    // The casts drop the fraction, less than one level against a tolerance of 30.
    const Colour mean{static_cast<int>(aSum[0] / fPixels), static_cast<int>(aSum[1] / fPixels),
                      static_cast<int>(aSum[2] / fPixels)};
    EXPECT_TRUE(Near(mean, GetParam().average, 30))
        << GetParam().szFile << " averages " << mean.r << ", " << mean.g << ", " << mean.b;
}

INSTANTIATE_TEST_SUITE_P(Materials, MaterialPicturesTest, ::testing::ValuesIn(kMaterials),
                         [](const auto& info) {
                             std::string s = info.param.szFile;
                             return s.substr(0, s.find('.'));
                         });

}  // namespace
