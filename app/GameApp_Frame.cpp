#include <cstdio>

#include "app/GameApp.h"
#include "game/TurnThreads.h"
#include "view/CameraFlights.h"

namespace {
constexpr float kMouseToAngle = 1500.0f;  // mouse counts per radian
constexpr float kPitchLowest = -1.57f;    // short of straight down, so the view stays defined
constexpr float kYawLimit = 0.35f;
constexpr float kNearestDistance = 50.0f;

constexpr float kHandLeft = -27.0f;
constexpr float kHandRight = 32.0f;
constexpr float kHandBottom = 104.0f;
constexpr float kHandTop = 114.0f;
constexpr float kHandBottomZ = -57.0f;
constexpr float kHandTopZ = -55.0f;

enum MenuKey { kMenuUp, kMenuDown, kMenuLeft, kMenuRight, kMenuEnter, kMenuNone };
enum MenuItem { kItemNewGame, kItemPlayers, kItemHelp, kItemExit };
}  // namespace

Status GameApp::UpdateFrame()
{
    ReadInput();
    if (m_DisplayPage.Step(m_Input, m_Platform, m_bMenu == 0 && m_bHelp == 0)) {
        return S_OK;
    }
    if (!HasGame()) {
        return S_OK;
    }
    OrderKeyStep();
    if (WinCheckStep()) {
        return S_OK;
    }
    EscapeStep();
    if (m_bMenu) {
        MenuStep();
        return S_OK;
    }
    DealingEndedStep();
    HomeKeyStep();
    if (m_Input.keyC && m_bCameraFlight.Load() == 0 && m_nWinner.Load() == -1) {
        CameraControl();
    } else {
        HandControl();
    }
    return S_OK;
}

// O acts before the menu, so it orders the board even while the menu is shown.
void GameApp::OrderKeyStep()
{
    if (!m_Input.keyO) {
        m_nOrderKeyFrames = 0;
        return;
    }
    if (m_nOrderKeyFrames == 0) {
        m_pBoards[m_nHuman].Order();
    }
    ++m_nOrderKeyFrames;
}

bool GameApp::WinCheckStep()
{
    for (int32_t i = 0; i < m_nPlayers; ++i) {
        if (m_pBoards[i].m_bWon.Load() == 1) {
            m_nWinner = i;
            m_pBoards[i].m_bWon = 0;
            StartFlight(&FlyToWinnerThread);
            return true;
        }
    }
    return false;
}

void GameApp::EscapeStep()
{
    if (!m_Input.escape) {
        m_nEscFrames = 0;
        return;
    }
    std::printf("Menu\n");
    std::fflush(stdout);
    if (m_nEscFrames == 0) {
        if (!m_bMenu && m_bHelp) {
            m_bHelp = 0;
        } else if (!m_bMenu) {
            m_bMenu = 1;
            m_nMenuPlayers = m_nPlayers;
            m_nMenuItem = 0;
        } else {
            m_bMenu = 0;
        }
    }
    ++m_nEscFrames;
}

void GameApp::MenuStep()
{
    int32_t nKey = kMenuNone;
    if (m_Input.up) {
        nKey = kMenuUp;
    } else if (m_Input.down) {
        nKey = kMenuDown;
    } else if (m_Input.left && m_nMenuItem == kItemPlayers) {
        nKey = kMenuLeft;
    } else if (m_Input.right && m_nMenuItem == kItemPlayers) {
        nKey = kMenuRight;
    } else if (m_Input.enter) {
        nKey = kMenuEnter;
    }
    if (nKey == kMenuNone) {
        m_nMenuKeyFrames = 0;
        return;
    }
    if (m_nMenuKeyFrames == 0) {
        MenuAction(nKey);
    }
    ++m_nMenuKeyFrames;
}

void GameApp::MenuAction(int32_t nKey)
{
    switch (nKey) {
        case kMenuUp:
            m_nMenuItem = m_nMenuItem == 0 ? 3 : m_nMenuItem - 1;
            break;
        case kMenuDown:
            m_nMenuItem = m_nMenuItem == 3 ? 0 : m_nMenuItem + 1;
            break;
        case kMenuLeft:
            m_nMenuPlayers = m_nMenuPlayers <= 2 ? 4 : m_nMenuPlayers - 1;
            break;
        case kMenuRight:
            m_nMenuPlayers = m_nMenuPlayers >= 4 ? 2 : m_nMenuPlayers + 1;
            break;
        case kMenuEnter:
            if (m_nMenuItem == kItemNewGame) {
                m_bMenu = 0;
                m_nPlayers = m_nMenuPlayers;
                NewGame();
            } else if (m_nMenuItem == kItemHelp) {
                m_bMenu = 0;
                m_bHelp = 1;
            } else if (m_nMenuItem == kItemExit) {
                m_bQuit = 1;  // the next window message shuts down
            }
            break;
        default:
            break;
    }
}

void GameApp::DealingEndedStep()
{
    if (m_Table.IsDealt() != 1) {
        return;
    }
    for (int32_t i = 0; i < m_nPlayers; ++i) {
        m_pBoards[i].StartThread();
    }
    m_Table.ClearDealt();
    m_bLoading = 0;
}

void GameApp::HomeKeyStep()
{
    if (!m_Input.keyM) {
        m_nHomeKeyFrames = 0;
        return;
    }
    if (m_nHomeKeyFrames == 0) {
        StartFlight(&FlyHomeThread);
    }
    ++m_nHomeKeyFrames;
}

void GameApp::CameraControl()
{
    std::lock_guard<std::mutex> lock(m_CameraMutex);
    if (m_Input.leftButton) {
        ZoomStep(m_Input.mouseY);
    } else {
        OrbitStep(m_Input.mouseX, m_Input.mouseY);
    }
}

// Positive dy brings the eye nearer; it never comes closer than 50.
void GameApp::ZoomStep(int32_t nDy)
{
    if (nDy == 0) {
        return;
    }
    m_Camera.Dolly(static_cast<float>(nDy));
    m_Camera.UpdateDistance();
    if (m_Camera.m_fDistance < kNearestDistance) {
        m_Camera.Dolly(m_Camera.m_fDistance - kNearestDistance);
        m_Camera.UpdateDistance();
    } else if (m_Camera.m_vEye.y < m_Camera.m_vLookAt.y) {
        m_Camera.Dolly(kNearestDistance - m_Camera.m_fDistance);
        m_Camera.UpdateDistance();
    }
}

// Keeps the eye on the sphere of radius m_fDistance above the look-at point.
void GameApp::OrbitStep(int32_t nDx, int32_t nDy)
{
    if (nDy != 0) {
        m_fCameraPitch += static_cast<float>(nDy) / kMouseToAngle;
        if (m_fCameraPitch < kPitchLowest) {
            m_fCameraPitch = kPitchLowest;
        } else if (m_fCameraPitch > 0.0f) {
            m_fCameraPitch = 0.0f;
        }
    }
    if (nDx != 0) {
        m_fCameraYaw += static_cast<float>(nDx) / kMouseToAngle;
        if (!m_bFreeCamera) {
            if (m_fCameraYaw > kYawLimit) {
                m_fCameraYaw = kYawLimit;
            } else if (m_fCameraYaw < -kYawLimit) {
                m_fCameraYaw = -kYawLimit;
            }
        }
    }
    if (nDx == 0 && nDy == 0) {
        return;
    }
    m_Camera.RotateEyeX(m_fCameraPitch);
    m_Camera.m_vEyeOffset.z = m_Camera.m_vEye.z - m_Camera.m_vLookAt.z;
    m_Camera.RotateEyeY(m_fCameraYaw);
    m_Camera.m_vEyeOffset.z = -m_Camera.m_fDistance;
}

void GameApp::HandControl()
{
    PlayerBoard& board = m_pBoards[m_nHuman];
    const int32_t nSlot = MoveHand(m_Input.mouseX, m_Input.mouseY);
    board.SetHoverSlot(nSlot);
    if (m_Input.leftButton) {
        m_Hand.GetFromBoard(board, nSlot);
    } else if (m_Input.rightButton) {
        m_Hand.PutOnBoard(board, nSlot);
    }
    HumanTurnStep();
    m_Hand.UpdateCarriedPiece();
}

// Moves the hand over the tilted board and returns the slot under it (0..39).
int32_t GameApp::MoveHand(int32_t nDx, int32_t nDy)
{
    m_Hand.MoveX(static_cast<float>(nDx) / 4.0f);
    Vector3 v = m_Hand.GetPosition();
    if (v.x > kHandRight) {
        m_Hand.SetX(kHandRight);
    } else if (v.x < kHandLeft) {
        m_Hand.SetX(kHandLeft);
    }
    m_Hand.MoveY(static_cast<float>(-nDy) / 4.0f);
    m_Hand.MoveZ(static_cast<float>(-nDy) / 20.0f);
    v = m_Hand.GetPosition();
    if (v.y > kHandTop) {
        m_Hand.SetY(kHandTop);
        m_Hand.SetZ(kHandTopZ);
    } else if (v.y < kHandBottom) {
        m_Hand.SetY(kHandBottom);
        m_Hand.SetZ(kHandBottomZ);
    }
    v = m_Hand.GetPosition();
    const int32_t nColumn = static_cast<int32_t>((v.x + 27.0f) / 3.0f);
    const int32_t nRow = static_cast<int32_t>((v.y - 104.0f) / 6.0f);
    return nRow * 20 + nColumn;
}

// T and R while the human's thread waits for them.
void GameApp::HumanTurnStep()
{
    PlayerBoard& board = m_pBoards[m_nHuman];
    const PlayerBoard::TurnFlags flags = board.GetTurnFlags();
    if (flags.nMustPutDown == 1) {
        m_bTakePending = false;
    }
    if (!flags.nActing) {
        return;
    }
    if (m_Input.keyR && flags.nMustPutDown == 1 && m_Hand.m_nPiece != -1) {
        if (board.CountPieces() == 14) {
            m_Table.m_PutDowns.Add(m_nHuman, m_Hand.m_nPiece);
            m_Hand.m_nPiece = -1;  // the piece leaves the game
            m_Hand.m_pPiece = nullptr;
            WakePlayer(m_nHuman);
        }
    } else if (m_Input.keyT && flags.nMustPutDown == 0 && m_Hand.m_nPiece == -1 && !m_bTakePending &&
               m_Table.m_nRemaining.Load() > 0) {
        m_Hand.TakeFromTable(m_Table);
        m_bTakePending = true;
        WakePlayer(m_nHuman);
    }
}
