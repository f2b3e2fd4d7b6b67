/*
 * Sums the playing sounds into the audio thread's buffers, with one lock guarding the voices, the
 * silent tail and the counter. Start adds a voice and wakes a waiting Fill; Fill mixes, drops
 * finished voices and counts the tail down before it waits again.
 */
#include "platform/sdl/SoundMixer.h"

#include <algorithm>
#include <cstring>
#include <limits>

void SoundMixer::Start(Samples pSamples)
{
    if (!pSamples || pSamples->empty()) {
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(m_Lock);
        m_aVoices.push_back(Voice{std::move(pSamples), 0});
        m_nSilentTailLeft = kSilentTailBuffers;
    }
    m_SoundStarted.notify_one();
}

void SoundMixer::Fill(int16_t* pOut, size_t nSamples)
{
    std::unique_lock<std::mutex> lock(m_Lock);
    if (m_nSilentTailLeft == 0) {
        // The condition is tested before sleeping and after each wake, so a voice or release
        // already there is not missed.
        m_SoundStarted.wait(lock, [this] { return !MayWait(); });
    }
    if (m_aVoices.empty()) {
        std::memset(pOut, 0, nSamples * sizeof(int16_t));
        m_nSilentTailLeft = std::max(0, m_nSilentTailLeft - 1);
    } else {
        MixVoices(pOut, nSamples);
    }
    ++m_nFilled;
}

void SoundMixer::MixVoices(int16_t* pOut, size_t nSamples)
{
    for (size_t i = 0; i < nSamples; ++i) {
        // Clamped only after the whole sum: 30000 + 10000 - 5000 gives 35000, written as 32767.
        int32_t nSum = 0;
        for (Voice& voice : m_aVoices) {
            if (voice.nNext < voice.pSamples->size()) {
                nSum += (*voice.pSamples)[voice.nNext++];
            }
        }
        nSum = std::clamp<int32_t>(nSum, std::numeric_limits<int16_t>::min(),
                                   std::numeric_limits<int16_t>::max());
        pOut[i] = static_cast<int16_t>(nSum);
    }
    std::erase_if(m_aVoices, [](const Voice& voice) { return voice.nNext >= voice.pSamples->size(); });
}

void SoundMixer::Release()
{
    {
        const std::lock_guard<std::mutex> lock(m_Lock);
        // Set under the lock, so it cannot slip between Fill's test and its sleep.
        m_bReleased = true;
    }
    m_SoundStarted.notify_all();
}

size_t SoundMixer::GetPlayingCount() const
{
    const std::lock_guard<std::mutex> lock(m_Lock);
    return m_aVoices.size();
}

bool SoundMixer::IsDrained() const
{
    const std::lock_guard<std::mutex> lock(m_Lock);
    return m_aVoices.empty() && m_nSilentTailLeft == 0;
}

uint64_t SoundMixer::GetFilledCount() const
{
    const std::lock_guard<std::mutex> lock(m_Lock);
    return m_nFilled;
}
