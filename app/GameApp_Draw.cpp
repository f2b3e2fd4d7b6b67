#include <chrono>

#include "app/GameApp.h"
#include "core/GameSleep.h"

namespace {
constexpr uint32_t kPureBlue = 0x000000FF;

double SteadyMilliseconds()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

Status GameApp::DrawFrame()
{
    Device* pDevice = m_pDevice;
    if (pDevice == nullptr || !HasGame()) {
        return S_OK;
    }
    pDevice->Clear(kClearTarget | kClearDepth, kPureBlue, 1.0f, 0);
    if (Failed(pDevice->BeginScene())) {
        return S_OK;
    }
    m_TableModel.ApplyWorldTransform(pDevice);
    m_TableModel.DrawMesh(pDevice);
    m_Table.Draw(pDevice);
    for (int32_t i = m_nPlayers - 1; i >= 0; --i) {
        m_pBoards[i].Draw(pDevice);
    }
    m_Hand.DrawWithPiece(pDevice);
    DrawPutDowns(pDevice);
    Camera camera;
    {
        std::lock_guard<std::mutex> lock(m_CameraMutex);
        camera = m_Camera;
    }
    ApplyCamera(camera);
    DrawOverlay();
    pDevice->EndScene();
    return S_OK;
}

Status GameApp::ApplyCamera(const Camera& camera)
{
    m_pDevice->SetTransform(TransformType::View, camera.ViewMatrix());
    m_pDevice->SetTransform(TransformType::Projection, camera.ProjectionMatrix());
    return S_OK;
}

// The pieces out of play, after everything the players still use. Their moves run on this thread's
// clock and take as long as the game's pauses do at the current time scale.
void GameApp::DrawPutDowns(Device* pDevice)
{
    const double dNowMs = SteadyMilliseconds();
    m_PutDownMoves.Follow(m_Table, dNowMs, PutDownMoves::kMoveMilliseconds * GetTimeScale());
    m_PutDownMoves.Draw(pDevice, m_Table, dNowMs);
}
