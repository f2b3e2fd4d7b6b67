#include "platform/null/SilentSoundSegment.h"

SilentSoundSegment::SilentSoundSegment(std::shared_ptr<SilentSoundLog> pLog) : m_pLog(std::move(pLog))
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
    m_pLog->nLastPlayFlags = nFlags;
    return S_OK;
}
