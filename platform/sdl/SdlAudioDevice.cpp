#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <cstring>

#include "platform/sdl/AlsaMessages.h"
#include "platform/sdl/AudioOutputRest.h"

namespace {

constexpr Uint16 kBufferFrames = 256;  // about 23 ms of latency at 11025 Hz

// The browser's audio callback runs on its main thread, which must never wait.
bool AudioThreadMayWait()
{
    const char* szDriver = SDL_GetCurrentAudioDriver();
    return szDriver == nullptr || std::strcmp(szDriver, "emscripten") != 0;
}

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
    std::shared_ptr<SdlAudioDevice> pDevice(new SdlAudioDevice(AudioThreadMayWait()));
    SDL_AudioSpec want = {};
    want.freq = kRate;
    want.format = kFormat;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::Feed;
    want.userdata = pDevice.get();
    // No changes allowed: SDL converts to whatever the card plays, so the mixer's format is fixed.
    pDevice->m_nDevice = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (pDevice->m_nDevice == 0) {
        *psWhy = std::string("cannot open the audio output (") + SDL_GetError() + ")";
        // SDL's device watcher stops only at its next step, up to 100 ms later: the game goes on
        // starting while it does. The device object goes first: without an output it quits nothing.
        pDevice.reset();
        pRelease->Start([](StopToken) { SDL_QuitSubSystem(SDL_INIT_AUDIO); });
        return E_FAIL;
    }
    // SDL's own pause only hands silence to the output instead of calling the mixer: its thread
    // keeps waking for every buffer. The device stays running, and the mixer makes it wait.
    SDL_PauseAudioDevice(pDevice->m_nDevice, 0);
    *ppDevice = std::move(pDevice);
    return S_OK;
}

SdlAudioDevice::~SdlAudioDevice()
{
    if (m_nDevice == 0) {
        return;
    }
    m_Mixer.Release();  // an audio thread waiting for a sound returns, so the close can join it
    SDL_CloseAudioDevice(m_nDevice);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::PlayOnce(SoundMixer::Samples pSamples)
{
    m_Mixer.Start(std::move(pSamples));
    if (m_bRestsWhenDrained) {
        WakeAudioOutput();
    }
}

void SDLCALL SdlAudioDevice::Feed(void* pDevice, Uint8* pStream, int nBytes)
{
    auto* pSelf = static_cast<SdlAudioDevice*>(pDevice);
    pSelf->m_Mixer.Fill(reinterpret_cast<int16_t*>(pStream), static_cast<size_t>(nBytes) / sizeof(int16_t));
    if (pSelf->m_bRestsWhenDrained && pSelf->m_Mixer.IsDrained()) {
        RestAudioOutput();
    }
}
