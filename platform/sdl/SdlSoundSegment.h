#pragma once
// One sound loaded into SDL_mixer, played once on demand over anything else playing.
#include <memory>

#include "platform/Sound.h"
#include "platform/sdl/SdlAudioDevice.h"

struct Mix_Chunk;

class SdlSoundSegment : public SoundSegment {
public:
    SdlSoundSegment(std::shared_ptr<SdlAudioDevice> pDevice, Mix_Chunk* pChunk);
    ~SdlSoundSegment() override;
    SdlSoundSegment(const SdlSoundSegment&) = delete;
    SdlSoundSegment& operator=(const SdlSoundSegment&) = delete;

    // Every play starts on its own channel, so it sounds over earlier plays instead of cutting them.
    Status Play(uint32_t nFlags) override;

private:
    std::shared_ptr<SdlAudioDevice> m_pDevice;
    Mix_Chunk* m_pChunk = nullptr;
};
