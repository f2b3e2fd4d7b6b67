// The four effects linked into the program beside Bounce: found by name in any case, in Bounce's
// format, short, audible, unclipped, ending on silence, and the win rising where the loss falls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/Resources.h"
#include "tests/support/WaveHeader.h"
#include "tests/tools/EmbeddedResourceTable.h"

namespace {

struct EffectCase {
    const char* szName;
    double fMaxSeconds;
    int nMinPeak;  // of 32767
};

const EffectCase kEffects[] = {
    {"Take", 0.4, 6000},
    {"PutDown", 0.4, 12000},
    {"Win", 1.5, 12000},
    {"Loss", 1.5, 12000},
};

void PrintTo(const EffectCase& c, std::ostream* pOut)
{
    *pOut << c.szName;
}

class EffectResourceTest : public ::testing::TestWithParam<EffectCase> {
protected:
    EmbeddedResourceTable m_Resources;

    // The samples of the resource, after checking its header field by field.
    static std::vector<int16_t> Samples(const ResourceEntry& r)
    {
        const uint8_t* d = r.pData;
        EXPECT_GE(r.nSize, 44u);
        if (r.nSize < 44) {
            return {};
        }
        ExpectGameWaveHeader(d, r.nSize);
        EXPECT_EQ(Le(d + 40, 4), r.nSize - 44);
        std::vector<int16_t> a((r.nSize - 44) / 2);
        for (size_t i = 0; i < a.size(); ++i) {
            a[i] = static_cast<int16_t>(Le(d + 44 + 2 * i, 2));
        }
        return a;
    }
};

TEST_P(EffectResourceTest, IsAShortAudibleUnclippedWaveFoundWhateverTheCase)
{
    const EffectCase& c = GetParam();
    std::string sLower = c.szName;
    std::string sUpper = c.szName;
    std::transform(sLower.begin(), sLower.end(), sLower.begin(), ::tolower);
    std::transform(sUpper.begin(), sUpper.end(), sUpper.begin(), ::toupper);
    const ResourceEntry* p = FindResource(c.szName, "WAVE");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(FindResource(sLower.c_str(), "wave"), p);
    EXPECT_EQ(FindResource(sUpper.c_str(), "WAVE"), p);
    EXPECT_EQ(FindResource(c.szName, "MIDI"), nullptr);

    const std::vector<int16_t> a = Samples(*p);
    ASSERT_GT(a.size(), 0.05 * 11025) << "shorter than 50 ms";
    EXPECT_LT(a.size(), c.fMaxSeconds * 11025) << "longer than " << c.fMaxSeconds << " s";
    int nPeak = 0;
    for (int16_t n : a) {
        nPeak = std::max(nPeak, std::abs(static_cast<int>(n)));
    }
    EXPECT_GT(nPeak, c.nMinPeak) << "too quiet";
    EXPECT_LT(nPeak, 32000) << "at or near full scale: clipped";
    for (size_t i = a.size() - 5; i < a.size(); ++i) {
        EXPECT_LT(std::abs(a[i]), 300) << "does not end on silence at sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectResourceTest, ::testing::ValuesIn(kEffects),
                         [](const auto& info) { return std::string(info.param.szName); });

// Zero crossings a second over samples [nFrom, nTo): twice the pitch of a clear note.
double CrossingRate(const std::vector<int16_t>& a, size_t nFrom, size_t nTo)
{
    int nCrossings = 0;
    for (size_t i = nFrom + 1; i < nTo; ++i) {
        nCrossings += (a[i - 1] < 0) != (a[i] < 0) ? 1 : 0;
    }
    return nCrossings * 11025.0 / static_cast<double>(nTo - nFrom);
}

class EffectPitchTest : public EffectResourceTest {};

// The first note against the last: the win ends an octave above where it starts, the loss a fifth
// below. A swapped or flattened pair of sounds fails here.
TEST_F(EffectPitchTest, WinRisesAnOctaveAndLossFallsAFifth)
{
    const struct {
        const char* szName;
        double fFirstStart, fLastStart;  // seconds
        double fRatio;                   // last pitch over first
    } aCases[] = {{"Win", 0.0, 0.45, 2.0}, {"Loss", 0.0, 0.56, 261.63 / 392.0}};
    for (const auto& c : aCases) {
        const ResourceEntry* p = FindResource(c.szName, "WAVE");
        ASSERT_NE(p, nullptr) << c.szName;
        const std::vector<int16_t> a = Samples(*p);
        const size_t nWindow = static_cast<size_t>(0.1 * 11025);
        const size_t nFirst = static_cast<size_t>((c.fFirstStart + 0.02) * 11025);
        const size_t nLast = static_cast<size_t>((c.fLastStart + 0.1) * 11025);
        ASSERT_LE(nLast + nWindow, a.size()) << c.szName;
        const double fRatio =
            CrossingRate(a, nLast, nLast + nWindow) / CrossingRate(a, nFirst, nFirst + nWindow);
        EXPECT_NEAR(fRatio, c.fRatio, 0.1 * c.fRatio) << c.szName;
    }
}

}  // namespace
