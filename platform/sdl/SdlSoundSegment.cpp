/*
 * Hands its shared samples to the audio device on each play and reports success unconditionally.
 */
#include "platform/sdl/SdlSoundSegment.h"

SdlSoundSegment::SdlSoundSegment(std::shared_ptr<SdlAudioDevice> pDevice, SoundMixer::Samples pSamples)
    : m_pDevice(std::move(pDevice)), m_pSamples(std::move(pSamples))
{
}

Status SdlSoundSegment::Play(uint32_t /*nFlags*/)
{
    m_pDevice->PlayOnce(m_pSamples);
    return S_OK;
}
