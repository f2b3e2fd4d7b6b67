#include "app/GameApp.h"

#include "core/Clock.h"
#include "core/GameSleep.h"

namespace {
constexpr uint32_t kPureBlue = 0x000000FF;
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
    // The models are drawn before this frame's camera is applied, so they stand in the view and
    // projection the previous frame left on the device: a camera move shows one frame late. The
    // game has always drawn so; applying the camera first would change every moving picture.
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
    m_View = camera.ViewMatrix();
    m_Projection = camera.ProjectionMatrix();
    m_pDevice->SetTransform(TransformType::View, m_View);
    m_pDevice->SetTransform(TransformType::Projection, m_Projection);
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
