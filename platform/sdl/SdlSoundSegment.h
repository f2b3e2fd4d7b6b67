#pragma once
// One sound loaded for the game's mixer, played once on demand over anything else playing.
#include <memory>

#include "platform/Sound.h"
#include "platform/sdl/SdlAudioDevice.h"

class SdlSoundSegment : public SoundSegment {
public:
    SdlSoundSegment(std::shared_ptr<SdlAudioDevice> pDevice, SoundMixer::Samples pSamples);

    // Every play is a voice of its own, so it sounds over earlier plays instead of cutting them.
    // A sound destroyed while it plays still plays to its end: the voice holds its samples.
    Status Play(uint32_t nFlags) override;

private:
    std::shared_ptr<SdlAudioDevice> m_pDevice;
    SoundMixer::Samples m_pSamples;
};
