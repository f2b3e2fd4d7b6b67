#include "platform/sdl/SdlSoundSegment.h"

#include <SDL_mixer.h>

SdlSoundSegment::SdlSoundSegment(std::shared_ptr<SdlAudioDevice> pDevice, Mix_Chunk* pChunk)
    : m_pDevice(std::move(pDevice)), m_pChunk(pChunk)
{
}

SdlSoundSegment::~SdlSoundSegment()
{
    Mix_FreeChunk(m_pChunk);
}  // halts the channels playing it

Status SdlSoundSegment::Play(uint32_t /*nFlags*/)
{
    return m_pDevice->PlayOnce(m_pChunk) >= 0 ? S_OK : E_FAIL;
}
