/*
 * Declares a sound that owns its name and shares the log, so it can still be played and counted
 * after its manager is gone.
 */
#pragma once
// A loaded sound that plays nothing and counts its plays.
#include <memory>
#include <string>

#include "platform/Sound.h"
#include "platform/null/SilentSoundLog.h"

class SilentSoundSegment : public SoundSegment {
public:
    SilentSoundSegment(std::shared_ptr<SilentSoundLog> pLog, std::string sName);
    ~SilentSoundSegment() override;
    SilentSoundSegment(const SilentSoundSegment&) = delete;
    SilentSoundSegment& operator=(const SilentSoundSegment&) = delete;

    Status Play(uint32_t nFlags) override;

private:
    std::shared_ptr<SilentSoundLog> m_pLog;
    std::string m_sName;
};
