#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/sdl/AlsaMessages.h"

namespace {

// The rate of every sound the game has: a sound loaded at the mixer's own rate is only widened to
// stereo, where any other rate is resampled, which cost about 2 ms a sound at start-up. The sound
// server takes the output to the card's rate.
constexpr int kFrequency = 11025;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 256;  // about 23 ms of latency at 11025 Hz
constexpr int kMixingChannels = 16;

}  // namespace

Status SdlAudioDevice::Open(std::shared_ptr<SdlAudioDevice>* ppDevice, std::string* psWhy,
                            StoppableThread* pRelease)
{
    ppDevice->reset();
    SilenceAlsaLibraryMessages();  // SDL's own error below says it once
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *psWhy = std::string("no audio device (") + SDL_GetError() + ")";
        return E_FAIL;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
        *psWhy = std::string("cannot open the audio output (") + Mix_GetError() + ")";
        // SDL's device watcher stops only at its next step, up to 100 ms later: the game goes on
        // starting while it does.
        pRelease->Start([](StopToken) { SDL_QuitSubSystem(SDL_INIT_AUDIO); });
        return E_FAIL;
    }
    Mix_AllocateChannels(kMixingChannels);
    ppDevice->reset(new SdlAudioDevice());
    return S_OK;
}

SdlAudioDevice::~SdlAudioDevice()
{
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::PlayOnce(Mix_Chunk* pChunk)
{
    int nChannel = Mix_PlayChannel(-1, pChunk, 0);
    if (nChannel < 0) {
        Mix_AllocateChannels(Mix_AllocateChannels(-1) + kMixingChannels);
        nChannel = Mix_PlayChannel(-1, pChunk, 0);
    }
    return nChannel;
}
