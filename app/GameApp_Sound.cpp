#include <unistd.h>

#include "app/GameApp.h"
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
    char szFolder[kMaxPath] = {};
    if (getcwd(szFolder, sizeof(szFolder)) == nullptr) {
        szFolder[0] = '\0';
    }
    m_pMusicManager->SetSearchDirectory(szFolder);
    m_pMusicManager->CreateSegmentFromResource("Bounce", "WAVE", true, false, &m_pBounce);
    return S_OK;
}
