// The Bounce sound linked into the program: found by name in any case, in the format the game
// loads (RIFF WAVE, PCM, mono, 11025 Hz, 16 bits, 13424 bytes of samples).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/Resources.h"
#include "tests/support/WaveHeader.h"
#include "tests/tools/EmbeddedResourceTable.h"

namespace {

class BounceResourceTest : public ::testing::Test {
protected:
    EmbeddedResourceTable m_Resources;
};

TEST_F(BounceResourceTest, IsFoundWhateverTheCase)
{
    for (const char* szName : {"Bounce", "bounce", "BOUNCE"}) {
        for (const char* szType : {"WAVE", "wave"}) {
            const ResourceEntry* p = FindResource(szName, szType);
            ASSERT_NE(p, nullptr) << szName << " / " << szType;
            EXPECT_EQ(p->nSize, 13468u);
        }
    }
    EXPECT_EQ(FindResource("Bounce", "MIDI"), nullptr);
    EXPECT_EQ(FindResource("Bounc", "WAVE"), nullptr);
}

TEST_F(BounceResourceTest, IsMonoSixteenBitPcmAt11025Hz)
{
    const ResourceEntry* p = FindResource("Bounce", "WAVE");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->nSize, 13468u);
    const uint8_t* d = p->pData;
    ExpectGameWaveHeader(d, p->nSize);
    EXPECT_EQ(Le(d + 40, 4), 13424u);
}

// A bouncing ball: loud at the start, quieter impacts after, silent at the very end.
TEST_F(BounceResourceTest, StartsLoudAndDiesAway)
{
    const ResourceEntry* p = FindResource("Bounce", "WAVE");
    ASSERT_NE(p, nullptr);
    const uint8_t* pSamples = p->pData + 44;
    const size_t nSamples = 6712;
    auto peak = [&](size_t nFrom, size_t nTo) {
        int nPeak = 0;
        for (size_t i = nFrom; i < nTo; ++i) {
            nPeak = std::max(nPeak, std::abs(static_cast<int16_t>(Le(pSamples + 2 * i, 2))));
        }
        return nPeak;
    };
    EXPECT_GT(peak(0, 1100), 16000);
    EXPECT_GT(peak(2200, 3300), 2000);  // the second impact, 0.2 s on
    EXPECT_LT(peak(2200, 3300), peak(0, 1100));
    EXPECT_LT(peak(nSamples - 10, nSamples), 400);
}

}  // namespace
