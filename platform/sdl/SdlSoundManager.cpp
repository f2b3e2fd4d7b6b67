#include "platform/sdl/SdlSoundManager.h"

#include <SDL_mixer.h>
#include <SDL_rwops.h>

#include <cstdio>

#include "core/Resources.h"
#include "platform/sdl/SdlSoundSegment.h"

Status SdlSoundManager::Initialize(int32_t /*nChannels*/, int32_t /*nDefaultPathType*/)
{
    if (m_pDevice) {
        return S_OK;
    }
    m_Release.Join();
    return SdlAudioDevice::Open(&m_pDevice, &m_sFailure, &m_Release);
}

Status SdlSoundManager::SetSearchDirectory(const char* szDirectory)
{
    if (szDirectory == nullptr) {
        return E_FAIL;
    }
    // Sounds come from the program's resources; the folder is kept for sounds loaded by file name.
    m_sSearchDirectory = szDirectory;
    return S_OK;
}

Status SdlSoundManager::CreateSegmentFromResource(const char* szName, const char* szType, bool /*bDownload*/,
                                                  bool bIsMidi, std::unique_ptr<SoundSegment>* ppSegment)
{
    if (ppSegment == nullptr) {
        return E_FAIL;
    }
    ppSegment->reset();
    if (!m_pDevice || bIsMidi) {
        return E_FAIL;
    }
    const ResourceEntry* pEntry = FindResource(szName, szType);
    if (pEntry == nullptr) {
        std::fprintf(stderr, "Dorim: no sound resource \"%s\" of type \"%s\"\n", szName ? szName : "",
                     szType ? szType : "");
        return E_FAIL;
    }
    SDL_RWops* pStream = SDL_RWFromConstMem(pEntry->pData, static_cast<int>(pEntry->nSize));
    Mix_Chunk* pChunk =
        pStream != nullptr ? Mix_LoadWAV_RW(pStream, 1) : nullptr;  // decodes into its own buffer
    if (pChunk == nullptr) {
        std::fprintf(stderr, "Dorim: sound resource \"%s\" cannot be read (%s)\n", pEntry->szName,
                     Mix_GetError());
        return E_FAIL;
    }
    *ppSegment = std::make_unique<SdlSoundSegment>(m_pDevice, pChunk);
    return S_OK;
}
