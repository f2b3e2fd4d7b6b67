// The sound manager on SDL's audio device: the dummy audio driver stands in for a sound card, and
// the disk driver writes what was played to a file the tests read back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/Resources.h"
#include "platform/sdl/SdlSoundManager.h"
#include "tests/support/TempFiles.h"

namespace {

void PutLittleEndian(std::vector<uint8_t>& aOut, uint32_t nValue, int nBytes)
{
    for (int i = 0; i < nBytes; ++i) {
        aOut.push_back(static_cast<uint8_t>(nValue >> (8 * i)));
    }
}

int16_t SquareTone(uint32_t nSample)
{
    return static_cast<int16_t>((nSample / 16) % 2 ? 0x2000 : -0x2000);
}

// A RIFF WAVE of PCM at 16 bits holding a square tone, by default in the game's sound format: one
// channel, 11025 Hz.
std::vector<uint8_t> MakeWave(uint32_t nSamples, uint32_t nRate = 11025, uint32_t nChannels = 1)
{
    std::vector<uint8_t> aWave;
    const uint32_t nDataBytes = nSamples * 2 * nChannels;
    for (const char c : std::string("RIFF")) aWave.push_back(static_cast<uint8_t>(c));
    PutLittleEndian(aWave, 36 + nDataBytes, 4);
    for (const char c : std::string("WAVEfmt ")) aWave.push_back(static_cast<uint8_t>(c));
    PutLittleEndian(aWave, 16, 4);
    PutLittleEndian(aWave, 1, 2);  // PCM
    PutLittleEndian(aWave, nChannels, 2);
    PutLittleEndian(aWave, nRate, 4);                  // samples a second
    PutLittleEndian(aWave, nRate * 2 * nChannels, 4);  // bytes a second
    PutLittleEndian(aWave, 2 * nChannels, 2);          // block
    PutLittleEndian(aWave, 16, 2);                     // bits
    for (const char c : std::string("data")) aWave.push_back(static_cast<uint8_t>(c));
    PutLittleEndian(aWave, nDataBytes, 4);
    for (uint32_t i = 0; i < nSamples * nChannels; ++i) {
        PutLittleEndian(aWave, static_cast<uint16_t>(SquareTone(i / nChannels)), 2);
    }
    return aWave;
}

// Waits until the audio thread has stopped handing over buffers (it waits for the next sound) and
// returns how many it filled; 0 when it still fills after two seconds.
uint64_t WaitUntilTheDeviceRests(const SdlSoundManager& manager)
{
    const SoundMixer& mixer = manager.GetDevice()->GetMixer();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    uint64_t nFilled = mixer.GetFilledCount();
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // four buffers
        const uint64_t nNow = mixer.GetFilledCount();
        if (nNow == nFilled && mixer.GetPlayingCount() == 0) {
            return nNow;
        }
        nFilled = nNow;
    }
    return 0;
}

std::vector<int16_t> ReadSamples(const std::string& sPath)
{
    std::ifstream file(sPath, std::ios::binary);
    const std::vector<char> aBytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<int16_t> aSamples(aBytes.size() / 2);
    std::memcpy(aSamples.data(), aBytes.data(), aSamples.size() * 2);
    return aSamples;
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
        m_aShort = MakeWave(kShortSamples);
        m_aStereo = MakeWave(kShortSamples, 11025, 2);
        m_aTable[1] = ResourceEntry{"Noise", "WAVE", m_aGarbage.data(), m_aGarbage.size()};
        m_aTable[2] = ResourceEntry{"Short", "WAVE", m_aShort.data(), m_aShort.size()};
        m_aTable[3] = ResourceEntry{"Stereo", "WAVE", m_aStereo.data(), m_aStereo.size()};
        SetResourceTable(m_aTable, 4);
    }
    void TearDown() override
    {
        SetResourceTable(nullptr, 0);
        m_bHadDriver ? ::setenv("SDL_AUDIODRIVER", m_sOldDriver.c_str(), 1) : ::unsetenv("SDL_AUDIODRIVER");
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio device stayed open";
    }
    static void UseDriver(const char* szDriver) { ::setenv("SDL_AUDIODRIVER", szDriver, 1); }

    static constexpr uint32_t kShortSamples = 1500;  // about six buffers

    std::vector<uint8_t> m_aWave;
    std::vector<uint8_t> m_aGarbage;
    std::vector<uint8_t> m_aShort;
    std::vector<uint8_t> m_aStereo;
    ResourceEntry m_aTable[4] = {};
    bool m_bHadDriver = false;
    std::string m_sOldDriver;
};

}  // namespace

TEST_F(SoundTest, WaveResourceLoadsByNameInAnyCaseAndPlaysOverItself)
{
    UseDriver("dummy");
    SdlSoundManager manager;
    ASSERT_EQ(manager.Initialize(128, 8), S_OK);
    EXPECT_EQ(manager.SetSearchDirectory("/some/folder"), S_OK);
    EXPECT_EQ(manager.GetSearchDirectory(), "/some/folder");
    std::unique_ptr<SoundSegment> pBounce;
    ASSERT_EQ(manager.CreateSegmentFromResource("bOUNCE", "wave", true, false, &pBounce), S_OK);
    ASSERT_NE(pBounce, nullptr);
    const SoundMixer& mixer = manager.GetDevice()->GetMixer();
    EXPECT_EQ(mixer.GetPlayingCount(), 0u);
    for (size_t i = 1; i <= 20; ++i) {
        EXPECT_EQ(pBounce->Play(kPlaySecondary), S_OK);
        EXPECT_EQ(mixer.GetPlayingCount(), i) << "a play does not cut the ones before it";
    }
}

// What the disk driver wrote is exactly the short tone, and the same tone started again while it
// played, summed over it from where it started: nothing cut, nothing resampled, and silence on
// both sides of it (no click). A stereo tone is made mono.
TEST_F(SoundTest, PlayedSamplesReachTheDeviceWhole)
{
    TempFiles temp;
    const std::string sOutput = temp.Path("played.raw");
    ::setenv("SDL_DISKAUDIOFILE", sOutput.c_str(), 1);
    UseDriver("disk");
    {
        SdlSoundManager manager;
        ASSERT_EQ(manager.Initialize(128, 8), S_OK);
        std::unique_ptr<SoundSegment> pShort;
        std::unique_ptr<SoundSegment> pStereo;
        ASSERT_EQ(manager.CreateSegmentFromResource("Short", "WAVE", true, false, &pShort), S_OK);
        ASSERT_EQ(manager.CreateSegmentFromResource("Stereo", "WAVE", true, false, &pStereo), S_OK);
        pShort->Play(kPlaySecondary);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        pShort->Play(kPlaySecondary);
        ASSERT_NE(WaitUntilTheDeviceRests(manager), 0u);
        pStereo->Play(kPlaySecondary);
        ASSERT_NE(WaitUntilTheDeviceRests(manager), 0u);
    }
    ::unsetenv("SDL_DISKAUDIOFILE");
    std::vector<int16_t> aPlayed = ReadSamples(sOutput);
    // SDL hands the output silence of its own until the device is started, never more than a buffer
    // or two; the mixer hands over nothing before the first sound.
    const auto firstSound = std::find_if(aPlayed.begin(), aPlayed.end(), [](int16_t n) { return n != 0; });
    EXPECT_LE(firstSound - aPlayed.begin(), 2 * 256);
    aPlayed.erase(aPlayed.begin(), firstSound);
    ASSERT_FALSE(aPlayed.empty());

    // The two plays of the short tone, the second one nOffset samples after the first.
    size_t nOffset = 1;
    while (nOffset < kShortSamples && aPlayed[nOffset] == SquareTone(nOffset)) {
        ++nOffset;
    }
    ASSERT_LT(nOffset, kShortSamples) << "the second play is missing";
    for (size_t i = 0; i < nOffset + kShortSamples; ++i) {
        const int nFirst = i < kShortSamples ? SquareTone(i) : 0;
        const int nSecond = i >= nOffset ? SquareTone(i - nOffset) : 0;
        ASSERT_EQ(aPlayed[i], nFirst + nSecond) << "sample " << i << ", second play at " << nOffset;
    }
    size_t nNext = nOffset + kShortSamples;
    while (nNext < aPlayed.size() && aPlayed[nNext] == 0) {
        ++nNext;
    }
    const size_t nSilenceAfter = nNext - (nOffset + kShortSamples);
    EXPECT_GE(nSilenceAfter, 2u * 256) << "the device ran dry without a silent tail";
    ASSERT_GE(aPlayed.size() - nNext, kShortSamples);
    for (size_t i = 0; i < kShortSamples; ++i) {
        ASSERT_NEAR(aPlayed[nNext + i], SquareTone(i), 1) << "stereo sample " << i;  // through floats
    }
    EXPECT_EQ(aPlayed[nNext + kShortSamples], 0);
}

// SDL's own pause would keep its audio thread waking for every buffer: the mixer makes it wait
// from the end of the silent tail until the next sound, which starts within a frame.
TEST_F(SoundTest, TheDeviceRestsWhileSilentAndWakesWithinAFrame)
{
    UseDriver("dummy");
    SdlSoundManager manager;
    ASSERT_EQ(manager.Initialize(128, 8), S_OK);
    std::unique_ptr<SoundSegment> pShort;
    ASSERT_EQ(manager.CreateSegmentFromResource("Short", "WAVE", true, false, &pShort), S_OK);
    const SoundMixer& mixer = manager.GetDevice()->GetMixer();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(mixer.GetFilledCount(), 0u) << "the device woke before anything sounded";
    auto nFastest = std::chrono::steady_clock::duration::max();
    for (int nTry = 0; nTry < 3; ++nTry) {
        const uint64_t nResting = mixer.GetFilledCount();
        const auto start = std::chrono::steady_clock::now();
        pShort->Play(kPlaySecondary);
        while (mixer.GetFilledCount() == nResting &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) {
            std::this_thread::yield();
        }
        nFastest = std::min(nFastest, std::chrono::steady_clock::now() - start);
        const uint64_t nRested = WaitUntilTheDeviceRests(manager);
        ASSERT_NE(nRested, 0u) << "the device went on waking after the sound";
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(mixer.GetFilledCount(), nRested);
    }
    const double fFastestMs = std::chrono::duration<double, std::milli>(nFastest).count();
    EXPECT_LT(fFastestMs, 1000.0 / 60) << "a sound waited more than a frame for the device";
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
