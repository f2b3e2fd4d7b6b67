/*
 * Notes each play in the shared log, in total and by resource name, and always reports success.
 */
#include "platform/null/SilentSoundSegment.h"

SilentSoundSegment::SilentSoundSegment(std::shared_ptr<SilentSoundLog> pLog, std::string sName)
    : m_pLog(std::move(pLog)), m_sName(std::move(sName))
{
    ++m_pLog->nLiveSegments;
}

SilentSoundSegment::~SilentSoundSegment()
{
    --m_pLog->nLiveSegments;
}

Status SilentSoundSegment::Play(uint32_t nFlags)
{
    ++m_pLog->nPlays;
    // A name not played before starts at 0 here.
    ++m_pLog->playsByName[m_sName];
    m_pLog->nLastPlayFlags = nFlags;
    return S_OK;
}
