/*
 * Turns WAVE resources of the program into sound segments for an SDL audio device. Initialize has
 * to open the device first, since CreateSegmentFromResource fails without one. Each segment gets
 * its sound decoded whole, already in the device's format, together with a hold on the device.
 */
#include "platform/sdl/SdlSoundManager.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/Resources.h"
#include "platform/sdl/SdlSoundSegment.h"

namespace {

// Decodes a RIFF WAVE in memory into the mixer's format. Returns null with SDL's reason set when the
// data is no WAVE SDL can read or convert.
SoundMixer::Samples DecodeWave(const ResourceEntry& entry)
{
    SDL_RWops* pStream = SDL_RWFromConstMem(entry.pData, static_cast<int>(entry.nSize));
    SDL_AudioSpec waveFormat = {};
    Uint8* pWave = nullptr;
    Uint32 nWaveBytes = 0;
    // The 1 makes SDL close the stream whether or not the load works, so no path here has to free
    // it.
    if (pStream == nullptr || SDL_LoadWAV_RW(pStream, 1, &waveFormat, &pWave, &nWaveBytes) == nullptr) {
        return nullptr;
    }
    SDL_AudioCVT convert = {};
    if (SDL_BuildAudioCVT(&convert, waveFormat.format, waveFormat.channels, waveFormat.freq,
                          SdlAudioDevice::kFormat, SdlAudioDevice::kChannels, SdlAudioDevice::kRate) < 0) {
        SDL_FreeWAV(pWave);
        return nullptr;
    }
    // SDL converts in place and the data may grow on the way, so the buffer has room for the
    // largest stage: 1000 bytes with a len_mult of 4 take 4000.
    std::vector<Uint8> aBytes(static_cast<size_t>(nWaveBytes) * std::max(1, convert.len_mult));
    std::memcpy(aBytes.data(), pWave, nWaveBytes);
    SDL_FreeWAV(pWave);
    convert.buf = aBytes.data();
    convert.len = static_cast<int>(nWaveBytes);
    if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
        return nullptr;
    }
    // After a conversion len_cvt is the size of the result, which can be less than the buffer. The
    // division then drops an incomplete last sample: 7 bytes give 3 samples.
    const size_t nBytes = convert.needed ? static_cast<size_t>(convert.len_cvt) : nWaveBytes;
    auto pSamples = std::make_shared<std::vector<int16_t>>(nBytes / sizeof(int16_t));
    std::memcpy(pSamples->data(), aBytes.data(), pSamples->size() * sizeof(int16_t));
    return pSamples;
}

}  // namespace

Status SdlSoundManager::Initialize(int32_t /*nChannels*/, int32_t /*nDefaultPathType*/)
{
    // A repeated call keeps the open device, and so the segments already made stay on the same one
    // as later ones.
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
    // Emptied first, so that each failure below leaves the caller with null and not an old
    // segment.
    ppSegment->reset();
    // MIDI is refused because the only decoder here reads WAVE data.
    if (!m_pDevice || bIsMidi) {
        return E_FAIL;
    }
    const ResourceEntry* pEntry = FindResource(szName, szType);
    if (pEntry == nullptr) {
        std::fprintf(stderr, "Dorim: no sound resource \"%s\" of type \"%s\"\n", szName ? szName : "",
                     szType ? szType : "");
        return E_FAIL;
    }
    SoundMixer::Samples pSamples = DecodeWave(*pEntry);
    if (!pSamples) {
        std::fprintf(stderr, "Dorim: sound resource \"%s\" cannot be read (%s)\n", pEntry->szName,
                     SDL_GetError());
        return E_FAIL;
    }
    *ppSegment = std::make_unique<SdlSoundSegment>(m_pDevice, std::move(pSamples));
    return S_OK;
}
