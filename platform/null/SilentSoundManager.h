/*
 * Declares a manager whose results are steered through a log shared with the test. Initialize must
 * succeed before CreateSegmentFromResource can; SetSearchDirectory works at any time and does not
 * affect which resources are found.
 */
#pragma once
// A sound manager without audio output: records what the game asks and fails when told to.
#include <memory>

#include "platform/Sound.h"
#include "platform/null/SilentSoundLog.h"

class SilentSoundManager : public SoundManager {
public:
    explicit SilentSoundManager(std::shared_ptr<SilentSoundLog> pLog);
    ~SilentSoundManager() override;
    SilentSoundManager(const SilentSoundManager&) = delete;
    SilentSoundManager& operator=(const SilentSoundManager&) = delete;

    Status Initialize(int32_t nChannels, int32_t nDefaultPathType) override;
    Status SetSearchDirectory(const char* szDirectory) override;
    Status CreateSegmentFromResource(const char* szName, const char* szType, bool bDownload, bool bIsMidi,
                                     std::unique_ptr<SoundSegment>* ppSegment) override;

private:
    std::shared_ptr<SilentSoundLog> m_pLog;
    // Kept per manager, while the scripted result sits in the log.
    bool m_bInitialized = false;
};
