/*
 * Creates and initializes the sound manager, loads the sounds into segments the game object owns,
 * and plays them on request. The segments are filled only at the end of InitSound, so after an
 * early failure PlaySound finds them empty and stays silent.
 */
#include "app/GameApp.h"

#include "core/FilePaths.h"
#include "core/Trace.h"
#include "platform/Platform.h"

namespace {
constexpr int32_t kPerformanceChannels = 128;
constexpr int32_t kDefaultPathType = 8;
constexpr size_t kMaxPath = 260;
}  // namespace

Status GameApp::InitSound()
{
    m_pMusicManager = m_Platform.CreateSoundManager();
    if (!m_pMusicManager) {
        TRACE_FAILURE(E_FAIL, "m_pMusicManager->Initialize");
        return E_FAIL;
    }
    const Status hr = m_pMusicManager->Initialize(kPerformanceChannels, kDefaultPathType);
    if (Failed(hr)) {
        TRACE_FAILURE(hr, "m_pMusicManager->Initialize");
        return hr;
    }
    std::string sFolder = WorkingFolder();
    // A folder of 259 characters is passed on, one of 260 becomes the empty string.
    if (sFolder.size() >= kMaxPath) {
        sFolder.clear();  // the manager's search folder holds a path of up to 260 characters
    }
    m_pMusicManager->SetSearchDirectory(sFolder.c_str());
    LoadTableSounds();
    // The load's result is not checked, so a missing sound does not fail InitSound.
    m_pMusicManager->CreateSegmentFromResource("Bounce", "WAVE", true, false, &m_pBounce);
    return S_OK;
}

// A sound that cannot be loaded stays empty and is never played; the manager says why on stderr.
void GameApp::LoadTableSounds()
{
    m_pMusicManager->CreateSegmentFromResource("Take", "WAVE", true, false, &m_pTakeSound);
    m_pMusicManager->CreateSegmentFromResource("PutDown", "WAVE", true, false, &m_pPutDownSound);
    m_pMusicManager->CreateSegmentFromResource("Win", "WAVE", true, false, &m_pWinSound);
    m_pMusicManager->CreateSegmentFromResource("Loss", "WAVE", true, false, &m_pLossSound);
}

void GameApp::PlaySound(const std::unique_ptr<SoundSegment>& pSound)
{
    // The preference is read at every call, so a change counts from the next sound without
    // reloading.
    if (pSound && m_Preferences.Get(kPreferSound) == 1) {
        pSound->Play(kPlaySecondary);
    }
}
