/*
 * Answers sound calls from the shared log, noting the arguments and making a segment only when
 * Initialize has succeeded and the resource is listed. Segments get the same log, so their plays
 * add up in one place and they may outlive the manager.
 */
#include "platform/null/SilentSoundManager.h"

#include <strings.h>

#include "platform/null/SilentSoundSegment.h"

SilentSoundManager::SilentSoundManager(std::shared_ptr<SilentSoundLog> pLog) : m_pLog(std::move(pLog))
{
    ++m_pLog->nLiveManagers;
}

SilentSoundManager::~SilentSoundManager()
{
    --m_pLog->nLiveManagers;
}

Status SilentSoundManager::Initialize(int32_t nChannels, int32_t nDefaultPathType)
{
    ++m_pLog->nInitializeCalls;
    m_pLog->nChannels = nChannels;
    m_pLog->nDefaultPathType = nDefaultPathType;
    // Set anew by each call, so a later failing Initialize stops the making of segments again.
    m_bInitialized = Succeeded(m_pLog->nInitializeResult);
    return m_pLog->nInitializeResult;
}

Status SilentSoundManager::SetSearchDirectory(const char* szDirectory)
{
    m_pLog->sSearchDirectory = szDirectory != nullptr ? szDirectory : "";
    return S_OK;
}

Status SilentSoundManager::CreateSegmentFromResource(const char* szName, const char* szType,
                                                     bool /*bDownload*/, bool /*bIsMidi*/,
                                                     std::unique_ptr<SoundSegment>* ppSegment)
{
    // Emptied first, so no failure below leaves an old segment with the caller. The names are
    // noted before the checks, which lets a test see refused requests too.
    ppSegment->reset();
    m_pLog->sResourceName = szName != nullptr ? szName : "";
    m_pLog->sResourceType = szType != nullptr ? szType : "";
    // Like the real manager: the listed resources of type "WAVE", names compared without case.
    const std::string* pKnown = nullptr;
    for (const std::string& sName : m_pLog->aResources) {
        if (strcasecmp(m_pLog->sResourceName.c_str(), sName.c_str()) == 0) {
            pKnown = &sName;
        }
    }
    const bool bWave = strcasecmp(m_pLog->sResourceType.c_str(), "WAVE") == 0;
    if (!m_bInitialized || m_pLog->bResourceMissing || pKnown == nullptr || !bWave) {
        return E_FAIL;
    }
    // The segment gets the listed spelling: a request for "bounce" counts its plays under
    // "Bounce".
    ++m_pLog->nSegmentsLoaded;
    *ppSegment = std::make_unique<SilentSoundSegment>(m_pLog, *pKnown);
    return S_OK;
}
