// The game's mixer on its own: what it writes, and that its audio thread waits while all is silent.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/sdl/SoundMixer.h"

namespace {

SoundMixer::Samples MakeSamples(std::vector<int16_t> aSamples)
{
    return std::make_shared<const std::vector<int16_t>>(std::move(aSamples));
}

std::vector<int16_t> FillOnce(SoundMixer& mixer, size_t nSamples)
{
    std::vector<int16_t> aOut(nSamples, 0x7777);
    mixer.Fill(aOut.data(), aOut.size());
    return aOut;
}

}  // namespace

TEST(SoundMixerTest, SoundsStartFromTheirFirstSampleAndSumWithinSixteenBits)
{
    SoundMixer mixer(false);
    mixer.Start(MakeSamples({1000, 30000, -30000, 5}));
    EXPECT_EQ(FillOnce(mixer, 2), (std::vector<int16_t>{1000, 30000}));
    mixer.Start(MakeSamples({7, 10000, -10000}));  // over the first, which is half way
    EXPECT_EQ(mixer.GetPlayingCount(), 2u);
    EXPECT_EQ(FillOnce(mixer, 5), (std::vector<int16_t>{-30000 + 7, 5 + 10000, -10000, 0, 0}));
    EXPECT_EQ(mixer.GetPlayingCount(), 0u) << "ended sounds are forgotten";
    mixer.Start(MakeSamples({30000, -30000}));
    mixer.Start(MakeSamples({30000, -30000}));
    EXPECT_EQ(FillOnce(mixer, 3), (std::vector<int16_t>{32767, -32768, 0}));
}

TEST(SoundMixerTest, EmptySoundsPlayNothing)
{
    SoundMixer mixer(false);
    mixer.Start(nullptr);
    mixer.Start(MakeSamples({}));
    EXPECT_EQ(mixer.GetPlayingCount(), 0u);
    EXPECT_EQ(FillOnce(mixer, 3), (std::vector<int16_t>{0, 0, 0}));
}

// The audio thread hands over the silent tail after a sound, then waits until the next sound
// starts, which wakes it at once; Release lets it go for good.
TEST(SoundMixerTest, AudioThreadWaitsWhileSilentAndWakesForASound)
{
    SoundMixer mixer(true);
    std::atomic<int> nFills = 0;
    std::vector<int16_t> aLast;
    std::thread audio([&] {
        std::vector<int16_t> aOut(4);
        for (;;) {
            mixer.Fill(aOut.data(), aOut.size());
            if (aOut[0] == -1) {
                return;  // the test's last sound
            }
            ++nFills;
        }
    });
    auto settle = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return nFills.load();
    };
    EXPECT_EQ(settle(), 0) << "nothing has sounded yet";
    mixer.Start(MakeSamples({1, 2, 3, 4, 5}));
    const int nAfterSound = settle();
    EXPECT_EQ(nAfterSound, 2 + 2) << "two buffers of sound, two of silence, then the thread waits";
    EXPECT_EQ(settle(), nAfterSound);
    mixer.Start(MakeSamples({-1}));
    audio.join();  // woke for the sound

    SoundMixer released(true);
    std::thread waiting([&] { FillOnce(released, 4); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    released.Release();
    waiting.join();
    EXPECT_EQ(released.GetFilledCount(), 1u);
    EXPECT_EQ(FillOnce(released, 2), (std::vector<int16_t>{0, 0})) << "a released mixer never waits";
}
