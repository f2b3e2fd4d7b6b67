#pragma once
// The sound manager of the desktop port, on SDL's audio device and the game's own
// mixer: loads WAVE program resources and plays them.
#include <memory>
#include <string>

#include "platform/Sound.h"
#include "platform/sdl/SdlAudioDevice.h"

class SdlSoundManager : public SoundManager {
public:
    // The channel count and path type describe a synthesizer; the mixer needs neither.
    Status Initialize(int32_t nChannels, int32_t nDefaultPathType) override;
    Status SetSearchDirectory(const char* szDirectory) override;
    // Fails without an open audio output, for a resource that does not exist and for data that is
    // no readable WAVE (the last two with a stderr line naming the resource).
    Status CreateSegmentFromResource(const char* szName, const char* szType, bool bDownload, bool bIsMidi,
                                     std::unique_ptr<SoundSegment>* ppSegment) override;

    const std::string& GetSearchDirectory() const { return m_sSearchDirectory; }
    // The open output, or null: lets a test see what the mixer does.
    const SdlAudioDevice* GetDevice() const { return m_pDevice.get(); }

    // Why the last Initialize failed ("no audio device (...)"); the caller traces the failure.
    const std::string& GetFailureReason() const { return m_sFailure; }

private:
    std::shared_ptr<SdlAudioDevice> m_pDevice;
    // Shuts down the audio subsystem a failed open left started; joined when the manager goes.
    StoppableThread m_Release;
    std::string m_sFailure;
    std::string m_sSearchDirectory;
};
