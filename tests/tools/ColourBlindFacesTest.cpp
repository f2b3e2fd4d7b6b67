// The piece faces as a player with deuteranopia or protanopia sees them: the inks of some colours
// come out alike, so the suits must differ by the symbol under the number. Each face's symbol,
// cut out by brightness after the simulation, matches its own suit's symbol and clearly differs
// from the other three.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/ImageDecoder.h"
#include "tests/tools/DataFolder.h"
#include "tools/lib/ColourVision.h"

namespace {

constexpr char kSuits[] = {'R', 'Y', 'L', 'B'};
constexpr ColourVision kVisions[] = {ColourVision::Normal, ColourVision::Deuteranopia,
                                     ColourVision::Protanopia};

// The band under the number where the symbol sits (face rows 136..199, all 128 columns).
constexpr uint32_t kBandTop = 136;
constexpr uint32_t kBandBottom = 200;
constexpr uint32_t kFaceWidth = 128;

double Luminance(const std::array<uint8_t, 3>& c)
{
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}

// Pixels of the band that are ink rather than ivory, as seen with vision v. The threshold sits
// well below the ivory (about 237) and above every simulated ink (the brightest, amber, about 150).
std::vector<bool> SymbolMask(const DecodedImage& image, ColourVision v)
{
    std::vector<bool> aMask;
    for (uint32_t y = kBandTop; y < kBandBottom; ++y) {
        for (uint32_t x = 0; x < kFaceWidth; ++x) {
            const uint8_t* p = &image.aRgba[(static_cast<size_t>(y) * image.nWidth + x) * 4];
            aMask.push_back(Luminance(SeenAs(v, {p[0], p[1], p[2]})) < 190.0);
        }
    }
    return aMask;
}

// The share of the two masks' union that only one of them covers: 0 for the same shape, 1 for
// shapes that do not overlap at all.
double Difference(const std::vector<bool>& a, const std::vector<bool>& b)
{
    int nEither = 0;
    int nOnlyOne = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        nEither += a[i] || b[i] ? 1 : 0;
        nOnlyOne += a[i] != b[i] ? 1 : 0;
    }
    return nEither ? static_cast<double>(nOnlyOne) / nEither : 0.0;
}

int Count(const std::vector<bool>& a)
{
    int n = 0;
    for (bool b : a) {
        n += b ? 1 : 0;
    }
    return n;
}

std::string FaceFile(char cSuit, int nNumber)
{
    char sz[16];
    std::snprintf(sz, sizeof(sz), "%c%02d.jpg", cSuit, nNumber);
    return sz;
}

class ColourBlindFacesTest : public DataFolderTest {
protected:
    std::vector<bool> Mask(char cSuit, int nNumber, ColourVision v)
    {
        DecodedImage image;
        EXPECT_EQ(DecodeImageFile(FaceFile(cSuit, nNumber).c_str(), &image), S_OK);
        if (image.nWidth != kFaceWidth || image.nHeight < kBandBottom) {
            ADD_FAILURE() << FaceFile(cSuit, nNumber) << " is " << image.nWidth << " x " << image.nHeight;
            return std::vector<bool>((kBandBottom - kBandTop) * kFaceWidth, false);
        }
        return SymbolMask(image, v);
    }
};

// Equal-area symbols on one centre overlap a good deal (a circle covers 84% of the square's
// union with it), so "clearly different" is judged against the noise: the least difference
// between two suits must stand well clear of the greatest difference between two faces of one
// suit (other numbers, JPEG noise).
TEST_F(ColourBlindFacesTest, EverySuitKeepsItsOwnSymbolInEveryVision)
{
    for (ColourVision v : kVisions) {
        // The suit's symbol as the 7 shows it; every other number must show the same one.
        std::vector<std::vector<bool>> aSymbols;
        for (char c : kSuits) {
            aSymbols.push_back(Mask(c, 7, v));
            EXPECT_GT(Count(aSymbols.back()), 600) << c << " has no symbol, " << VisionName(v);
        }
        double fLeastBetween = 1.0;
        for (size_t i = 0; i < 4; ++i) {
            for (size_t j = i + 1; j < 4; ++j) {
                const double d = Difference(aSymbols[i], aSymbols[j]);
                EXPECT_GT(d, 0.12) << kSuits[i] << " and " << kSuits[j] << " look alike, " << VisionName(v);
                fLeastBetween = std::min(fLeastBetween, d);
            }
        }
        double fMostWithin = 0.0;
        for (size_t i = 0; i < 4; ++i) {
            for (int n = 1; n <= 13; ++n) {
                fMostWithin = std::max(fMostWithin, Difference(Mask(kSuits[i], n, v), aSymbols[i]));
            }
        }
        EXPECT_GT(fLeastBetween, 4.0 * fMostWithin) << VisionName(v) << ": suits differ by " << fLeastBetween
                                                    << ", faces of one suit by up to " << fMostWithin;
    }
}

// The hue angle of a colour, 0..360 degrees (red 0, yellow 60, blue 240).
double Hue(const std::array<uint8_t, 3>& c)
{
    const double r = c[0], g = c[1], b = c[2];
    const double fMax = std::max({r, g, b});
    const double fRange = fMax - std::min({r, g, b});
    if (fRange == 0.0) {
        return 0.0;
    }
    if (fMax == r) {
        return 60.0 * std::fmod((g - b) / fRange + 6.0, 6.0);
    }
    return fMax == g ? 60.0 * ((b - r) / fRange + 2.0) : 60.0 * ((r - g) / fRange + 4.0);
}

// Why the symbols are needed, and that the simulation does its job: the red and amber inks, a
// third of the way round the colour wheel apart to normal eyes, take one hue for both kinds of
// red-green blindness and differ only in brightness.
TEST(ColourVisionTest, RedAndAmberInksTakeOneHueForRedGreenBlindness)
{
    const std::array<uint8_t, 3> kRed{204, 18, 15};
    const std::array<uint8_t, 3> kAmber{219, 120, 0};
    EXPECT_GT(Hue(kAmber) - Hue(kRed), 25.0);
    for (ColourVision v : {ColourVision::Deuteranopia, ColourVision::Protanopia}) {
        EXPECT_NEAR(Hue(SeenAs(v, kRed)), Hue(SeenAs(v, kAmber)), 3.0) << VisionName(v);
    }
    // Grey stays grey: the matrices' rows each add up to 1.
    for (ColourVision v : kVisions) {
        for (uint8_t n : {0, 128, 255}) {
            const std::array<uint8_t, 3> seen = SeenAs(v, {n, n, n});
            for (uint8_t c : seen) {
                EXPECT_NEAR(c, n, 1) << VisionName(v) << " grey " << int{n};
            }
        }
    }
}

}  // namespace
