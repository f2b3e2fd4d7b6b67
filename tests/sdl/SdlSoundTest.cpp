// The sound manager on SDL_mixer: the dummy audio driver stands in for a sound card.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/Resources.h"
#include "platform/sdl/SdlSoundManager.h"

namespace {

void PutLittleEndian(std::vector<uint8_t>& aOut, uint32_t nValue, int nBytes)
{
    for (int i = 0; i < nBytes; ++i) {
        aOut.push_back(static_cast<uint8_t>(nValue >> (8 * i)));
    }
}

// A RIFF WAVE of the game's sound format: PCM, one channel, 11025 Hz, 16 bits, a short square tone.
std::vector<uint8_t> MakeWave(uint32_t nSamples)
{
    std::vector<uint8_t> aWave;
    const uint32_t nDataBytes = nSamples * 2;
    for (const char c : std::string("RIFF")) aWave.push_back(static_cast<uint8_t>(c));
    PutLittleEndian(aWave, 36 + nDataBytes, 4);
    for (const char c : std::string("WAVEfmt ")) aWave.push_back(static_cast<uint8_t>(c));
    PutLittleEndian(aWave, 16, 4);
    PutLittleEndian(aWave, 1, 2);          // PCM
    PutLittleEndian(aWave, 1, 2);          // mono
    PutLittleEndian(aWave, 11025, 4);      // samples a second
    PutLittleEndian(aWave, 11025 * 2, 4);  // bytes a second
    PutLittleEndian(aWave, 2, 2);          // block
    PutLittleEndian(aWave, 16, 2);         // bits
    for (const char c : std::string("data")) aWave.push_back(static_cast<uint8_t>(c));
    PutLittleEndian(aWave, nDataBytes, 4);
    for (uint32_t i = 0; i < nSamples; ++i) {
        PutLittleEndian(aWave, (i / 16) % 2 ? 0x2000 : 0xE000, 2);
    }
    return aWave;
}

class SoundTest : public testing::Test {
protected:
    void SetUp() override
    {
        const char* szOld = std::getenv("SDL_AUDIODRIVER");
        m_bHadDriver = szOld != nullptr;
        m_sOldDriver = szOld ? szOld : "";
        m_aWave = MakeWave(11025);  // one second, long enough to be still playing when looked at
        m_aGarbage.assign(64, 0x5A);
        m_aTable[0] = ResourceEntry{"Bounce", "WAVE", m_aWave.data(), m_aWave.size()};
        m_aTable[1] = ResourceEntry{"Noise", "WAVE", m_aGarbage.data(), m_aGarbage.size()};
        SetResourceTable(m_aTable, 2);
    }
    void TearDown() override
    {
        SetResourceTable(nullptr, 0);
        m_bHadDriver ? ::setenv("SDL_AUDIODRIVER", m_sOldDriver.c_str(), 1) : ::unsetenv("SDL_AUDIODRIVER");
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio device stayed open";
    }
    static void UseDriver(const char* szDriver) { ::setenv("SDL_AUDIODRIVER", szDriver, 1); }

    std::vector<uint8_t> m_aWave;
    std::vector<uint8_t> m_aGarbage;
    ResourceEntry m_aTable[2] = {};
    bool m_bHadDriver = false;
    std::string m_sOldDriver;
};

}  // namespace

TEST_F(SoundTest, WaveResourceLoadsByNameInAnyCaseAndPlaysOverItself)
{
    UseDriver("dummy");
    SdlSoundManager manager;
    ASSERT_EQ(manager.Initialize(128, 8), S_OK);
    int nRate = 0;
    Uint16 nFormat = 0;
    int nChannels = 0;
    ASSERT_EQ(Mix_QuerySpec(&nRate, &nFormat, &nChannels), 1);
    EXPECT_EQ(nRate, 11025) << "the game's sounds would be resampled at every start";
    EXPECT_EQ(manager.SetSearchDirectory("/some/folder"), S_OK);
    EXPECT_EQ(manager.GetSearchDirectory(), "/some/folder");
    std::unique_ptr<SoundSegment> pBounce;
    ASSERT_EQ(manager.CreateSegmentFromResource("bOUNCE", "wave", true, false, &pBounce), S_OK);
    ASSERT_NE(pBounce, nullptr);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(pBounce->Play(kPlaySecondary), S_OK);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(pBounce->Play(kPlaySecondary), S_OK);
    EXPECT_EQ(Mix_Playing(-1), 2);  // the second play does not cut the first
}

TEST_F(SoundTest, EveryChannelBusyStillPlays)
{
    UseDriver("dummy");
    SdlSoundManager manager;
    ASSERT_EQ(manager.Initialize(128, 8), S_OK);
    std::unique_ptr<SoundSegment> pBounce;
    ASSERT_EQ(manager.CreateSegmentFromResource("Bounce", "WAVE", true, false, &pBounce), S_OK);
    const int nChannels = Mix_AllocateChannels(-1);
    for (int i = 0; i <= nChannels; ++i) {
        EXPECT_EQ(pBounce->Play(kPlaySecondary), S_OK) << i;
    }
    EXPECT_EQ(Mix_Playing(-1), nChannels + 1);
}

TEST_F(SoundTest, MissingOrUnreadableResourcesFailWithALineNamingThem)
{
    UseDriver("dummy");
    SdlSoundManager manager;
    ASSERT_EQ(manager.Initialize(128, 8), S_OK);
    const struct {
        const char* szName;
        const char* szType;
    } aCases[] = {{"Missing", "WAVE"}, {"Bounce", "MIDI"}, {"Noise", "WAVE"}};
    for (const auto& c : aCases) {
        std::unique_ptr<SoundSegment> pSegment;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(Failed(manager.CreateSegmentFromResource(c.szName, c.szType, true, false, &pSegment)));
        const std::string sErr = testing::internal::GetCapturedStderr();
        EXPECT_EQ(pSegment, nullptr);
        EXPECT_NE(sErr.find(c.szName), std::string::npos) << sErr;
    }
}

TEST_F(SoundTest, NoAudioDeviceFailsInitialiseAndLoadsNothing)
{
    UseDriver("dorim-no-such-driver");
    SdlSoundManager manager;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Failed(manager.Initialize(128, 8)));
    const std::string sErr = testing::internal::GetCapturedStderr();
    EXPECT_EQ(sErr, "") << "the game's trace of the failure is its one line";
    EXPECT_NE(manager.GetFailureReason().find("no audio device"), std::string::npos)
        << manager.GetFailureReason();
    std::unique_ptr<SoundSegment> pBounce;
    EXPECT_TRUE(Failed(manager.CreateSegmentFromResource("Bounce", "WAVE", true, false, &pBounce)));
    EXPECT_EQ(pBounce, nullptr);
}

TEST_F(SoundTest, SoundOutlivingItsManagerStillPlaysAndClosesTheDeviceLast)
{
    UseDriver("dummy");
    std::unique_ptr<SoundSegment> pBounce;
    {
        SdlSoundManager manager;
        ASSERT_EQ(manager.Initialize(128, 8), S_OK);
        ASSERT_EQ(manager.CreateSegmentFromResource("Bounce", "WAVE", true, false, &pBounce), S_OK);
    }
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(pBounce->Play(0), S_OK);
    pBounce.reset();
}

// Without a sound card the ALSA library used to add lines of its own to stderr, and the platform a
// second line beside the game's trace of the failure: now the trace is the one line, and the
// reason is kept. With a card, nothing is printed at all.
TEST_F(SoundTest, AlsaWritesNoLinesOfItsOwn)
{
    UseDriver("alsa");
    SdlSoundManager manager;
    testing::internal::CaptureStderr();
    const Status hr = manager.Initialize(128, 8);
    const std::string sErr = testing::internal::GetCapturedStderr();
    EXPECT_EQ(sErr.find("ALSA lib"), std::string::npos) << sErr;
    EXPECT_EQ(sErr, "");
    if (Failed(hr)) {
        EXPECT_NE(manager.GetFailureReason().find("audio"), std::string::npos) << manager.GetFailureReason();
    }
}

// Without a card the ALSA driver starts, the output does not open, and SDL's device watcher takes
// up to 100 ms to stop: the failure comes back at once, and the subsystem is down again once the
// manager is gone (the fixture checks that).
TEST_F(SoundTest, AFailedOpenReturnsAtOnce)
{
    UseDriver("alsa");
    SdlSoundManager manager;
    const Uint64 nStart = SDL_GetTicks64();
    const Status hr = manager.Initialize(128, 8);
    const Uint64 nTook = SDL_GetTicks64() - nStart;
    if (!Failed(hr)) {
        GTEST_SKIP() << "this machine has a sound card";
    }
    EXPECT_LT(nTook, 80u) << "the failed open waited for SDL's device watcher";
    std::unique_ptr<SoundSegment> pBounce;
    EXPECT_TRUE(Failed(manager.CreateSegmentFromResource("Bounce", "WAVE", true, false, &pBounce)));
}
