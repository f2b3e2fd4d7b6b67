#pragma once
// The sound manager: one loaded sound, played once on demand over anything else playing.
#include <cstdint>
#include <memory>

#include "core/Status.h"

constexpr uint32_t kPlaySecondary = 0x80;  // play over whatever sounds already

class SoundSegment {
public:
    virtual ~SoundSegment() = default;
    // Plays the sound once on a free channel.
    virtual Status Play(uint32_t nFlags) = 0;
};

class SoundManager {
public:
    virtual ~SoundManager() = default;
    // Opens the audio output. Fails cleanly when there is no audio device.
    virtual Status Initialize(int32_t nChannels, int32_t nDefaultPathType) = 0;
    virtual Status SetSearchDirectory(const char* szDirectory) = 0;
    // Loads a WAVE program resource by name (compared without regard to case) and type.
    virtual Status CreateSegmentFromResource(const char* szName, const char* szType, bool bDownload,
                                             bool bIsMidi, std::unique_ptr<SoundSegment>* ppSegment) = 0;
};
