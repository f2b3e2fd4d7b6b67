#pragma once
// The game's own mixer: the sounds that play, summed into the output buffers the audio thread asks
// for. Any thread starts a sound; only the audio thread fills buffers. While nothing sounds the
// audio thread waits inside Fill instead of handing over silence buffer after buffer, so a silent
// game wakes no thread of its own; a sound that starts wakes it at once.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class SoundMixer {
public:
    using Samples = std::shared_ptr<const std::vector<int16_t>>;  // mono, at the output's rate

    // bWaitWhileSilent false: Fill never waits and hands over silence (for an audio callback that
    // runs on a thread which must not block).
    explicit SoundMixer(bool bWaitWhileSilent) : m_bWaitWhileSilent(bWaitWhileSilent) {}
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // Starts a sound from its first sample over whatever already plays; the next Fill carries it.
    void Start(Samples pSamples);

    // Audio thread: writes nSamples output samples, the sum of every playing sound clamped to 16
    // bits, and forgets the sounds that ended. Once nothing has sounded for the silent tail it
    // waits until a sound starts or Release is called.
    void Fill(int16_t* pOut, size_t nSamples);

    // Makes every Fill from now on return at once: called before the audio thread is joined.
    void Release();

    size_t GetPlayingCount() const;
    // Nothing plays and the silent tail has been handed over (or nothing has sounded yet).
    bool IsDrained() const;
    // How many buffers Fill has written: it stands still while the audio thread waits.
    uint64_t GetFilledCount() const;

private:
    struct Voice {
        Samples pSamples;
        size_t nNext = 0;
    };

    bool MayWait() const { return m_bWaitWhileSilent && !m_bReleased && m_aVoices.empty(); }
    void MixVoices(int16_t* pOut, size_t nSamples);

    // Silent buffers handed over after the last sound ends before the thread waits: the device
    // then runs dry on silence, so no sound's end is cut and the stop makes no click.
    static constexpr int kSilentTailBuffers = 2;

    const bool m_bWaitWhileSilent;
    mutable std::mutex m_Lock;
    std::condition_variable m_SoundStarted;
    std::vector<Voice> m_aVoices;
    int m_nSilentTailLeft = 0;  // 0 at the start: nothing has sounded yet
    bool m_bReleased = false;
    uint64_t m_nFilled = 0;
};
