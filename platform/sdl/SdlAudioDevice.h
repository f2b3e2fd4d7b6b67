#pragma once
// The open audio output of SDL_mixer. The manager and every sound it loaded hold it, so the
// device closes only after the last sound is gone, whatever order they are destroyed in.
#include <memory>
#include <string>

#include "core/Status.h"
#include "core/StoppableThread.h"

struct Mix_Chunk;

class SdlAudioDevice {
public:
    // Opens SDL's audio subsystem and the mixer. Fails when there is no audio device, with *psWhy
    // saying why and nothing on stderr: the game's own trace of the failure is its one line. When
    // the subsystem started but no output opened, *pRelease is the thread that shuts the subsystem
    // down again; the caller joins it before opening again or going away.
    static Status Open(std::shared_ptr<SdlAudioDevice>* ppDevice, std::string* psWhy,
                       StoppableThread* pRelease);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Starts a sound once on a free channel, adding channels when all are busy.
    // Returns the channel, or -1.
    int PlayOnce(Mix_Chunk* pChunk);

private:
    SdlAudioDevice() = default;
};
