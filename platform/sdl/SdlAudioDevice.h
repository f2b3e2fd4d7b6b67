#pragma once
// The open audio output: an SDL audio device fed by the game's own mixer. The manager and every
// sound it loaded hold it, so the device closes only after the last sound is gone, whatever order
// they are destroyed in.
#include <SDL_audio.h>

#include <memory>
#include <string>

#include "core/Status.h"
#include "core/StoppableThread.h"
#include "platform/sdl/SoundMixer.h"

class SdlAudioDevice {
public:
    // The output's format, the format every sound is converted to when it is loaded: the game's
    // sounds are all mono, 16 bits, 11025 Hz, and so need no conversion at all.
    static constexpr int kRate = 11025;
    static constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
    static constexpr int kChannels = 1;

    // Opens SDL's audio subsystem and its default output. Fails when there is no audio device, with
    // *psWhy saying why and nothing on stderr: the game's own trace of the failure is its one line.
    // When the subsystem started but no output opened, *pRelease is the thread that shuts the
    // subsystem down again; the caller joins it before opening again or going away.
    static Status Open(std::shared_ptr<SdlAudioDevice>* ppDevice, std::string* psWhy,
                       StoppableThread* pRelease);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Starts a sound once over anything playing; the audio thread wakes for it at once.
    void PlayOnce(SoundMixer::Samples pSamples);

    const SoundMixer& GetMixer() const { return m_Mixer; }

private:
    explicit SdlAudioDevice(bool bWaitWhileSilent)
        : m_Mixer(bWaitWhileSilent), m_bRestsWhenDrained(!bWaitWhileSilent)
    {
    }
    static void SDLCALL Feed(void* pDevice, Uint8* pStream, int nBytes);

    SoundMixer m_Mixer;
    const bool m_bRestsWhenDrained;  // the output rests while silent (AudioOutputRest.h)
    SDL_AudioDeviceID m_nDevice = 0;
};
