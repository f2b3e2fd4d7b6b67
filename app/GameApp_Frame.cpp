#include "app/GameApp.h"

#include "game/GameCapture.h"
#include "game/Pace.h"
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
// The slot under the hand: a column every 3 units from kHandLeft, a row every 6 from kHandBottom.
constexpr float kColumnWidth = 3.0f;
constexpr float kRowHeight = 6.0f;

}  // namespace

Status GameApp::UpdateFrame()
{
    ReadInput();
    m_DisplayPage.SetWindowSize(GetClientWidth(), GetClientHeight());
    if (UnheardPageStep()) {
        if (HasGame()) {
            GameGoesUnheardFrame();
        }
        return S_OK;
    }
    if (!HasGame()) {
        return S_OK;
    }
    m_bEnterPressed = m_EnterKey.Pressed(m_Input.enter != 0);
    m_bDeletePressed = m_DeleteKey.Pressed(m_Input.keyDelete != 0);
    FollowTableStep();
    ExpireHintStep();
    if (FrontBeneath() == GameBeneath::PlaysItself) {
        GamePlaysItselfFrame();
        return S_OK;
    }
    OrderKeyStep();
    if (WinCheckStep()) {
        return S_OK;
    }
    QuietPointStep();
    if (PageKeysStep()) {
        return S_OK;
    }
    DealingEndedStep();
    HomeKeyStep();
    HintKeysStep();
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
    if (m_OrderKey.Pressed(m_Input.keyO)) {
        m_pBoards[m_nHuman].Order();
    }
}

bool GameApp::WinCheckStep()
{
    for (int32_t i = 0; i < m_nPlayers; ++i) {
        if (m_pBoards[i].m_bWon.Load() == 1) {
            m_nWinner = i;
            m_bHumanWinPending = false;
            m_pBoards[i].m_bWon = 0;
            EndGame(i == m_nHuman ? GameEnd::HumanWon : GameEnd::ComputerWon);
            PlaySound(i == m_nHuman ? m_pWinSound : m_pLossSound);
            StartFlight(&FlyToWinnerThread);
            return true;
        }
    }
    return false;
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
    if (m_HomeKey.Pressed(m_Input.keyM)) {
        StartFlight(&FlyHomeThread);
    }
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
    ArrowKeysStep();
    const int32_t nSlot = MoveHand(m_Input.mouseX, m_Input.mouseY);
    board.SetHoverSlot(nSlot);
    if (m_Input.leftButton) {
        m_Hand.GetFromBoard(board, nSlot);
    }
    RightButtonStep(board, nSlot);
    SpaceKeyStep(board, nSlot);
    SortKeysStep();
    const bool bTakePressed = m_TakeKey.Pressed(m_Input.keyT != 0);
    const bool bPutDownPressed = m_PutDownKey.Pressed(m_Input.keyR != 0);
    AnswerTurnKeys(bTakePressed, bPutDownPressed, HumanTurnStep());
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
    const int32_t nColumn = static_cast<int32_t>((v.x - kHandLeft) / kColumnWidth);
    const int32_t nRow = static_cast<int32_t>((v.y - kHandBottom) / kRowHeight);
    return nRow * TableGeometry::kSlotsPerRow + nColumn;
}

// T and R while the human's thread waits for them.
GameApp::HumanMove GameApp::HumanTurnStep()
{
    PlayerBoard& board = m_pBoards[m_nHuman];
    const PlayerBoard::TurnFlags flags = board.GetTurnFlags();
    if (flags.nMustPutDown == 1) {
        m_bTakePending = false;
    }
    if (!flags.nActing) {
        return HumanMove::None;
    }
    if (m_Input.keyR && flags.nMustPutDown == 1 && m_Hand.m_nPiece != -1) {
        if (board.CountPieces() == kBoardPieces) {
            m_Table.m_PutDowns.Add(m_nHuman, m_Hand.m_nPiece);
            m_Hand.m_nPiece = -1;  // the piece leaves the game
            m_Hand.m_pPiece = nullptr;
            // The human's move is over from this frame on, as the status line shows it: the
            // human's thread drops the same flags and tests the same board once it wakes.
            m_bHumanWinPending = board.IsWinning() != 0;
            board.SetTurnFlags(0, 0);
            WakePlayer(m_nHuman);
            return HumanMove::PutDown;
        }
    } else if (m_Input.keyT && flags.nMustPutDown == 0 && m_Hand.m_nPiece == -1 && !m_bTakePending &&
               m_Table.m_nRemaining.Load() > 0) {
        m_Hand.TakeFromTable(m_Table);
        m_bTakePending = true;
        m_sNews.clear();  // the human moves on: the computers' last put-downs are old news
        WakePlayer(m_nHuman);
        return HumanMove::Took;
    }
    return HumanMove::None;
}

// Saves the game whenever it stands at a quiet point, and notices a stock that ran out: the
// human is then due to take from an empty stock and the game has stopped without a winner.
void GameApp::QuietPointStep()
{
    if (!IsGameInProgress()) {
        return;
    }
    // Right after T took the stock's last piece the flags still read as a take until the human's
    // thread answers: that piece is still to be put down, and may win.
    if (m_pBoards[m_nHuman].IsWaitingForTake() && !m_bTakePending && m_Table.m_nRemaining.Load() == 0) {
        EndGame(GameEnd::NoWinner);
        return;
    }
    SavedGame game;
    const SavedGame* pLast = m_SaveFile.LastWritten();
    if (CaptureQuietPoint(CurrentGame(), &game, pLast) && !(pLast != nullptr && game == *pLast)) {
        m_SaveFile.Write(game);
    }
}

CaptureInput GameApp::CurrentGame()
{
    CaptureInput input;
    input.pTable = &m_Table;
    input.pBoards = m_pBoards.get();
    input.nPlayers = m_nPlayers;
    input.nHand = m_Hand.m_nPiece;
    input.bTakePending = m_bTakePending;
    input.nHints = m_nHints;
    input.nPace = static_cast<int32_t>(GetPace());
    input.nGame = m_nGame;
    return input;
}

bool GameApp::GameToKeep(SavedGame* pGame)
{
    if (CaptureQuietPoint(CurrentGame(), pGame)) {
        return true;
    }
    const SavedGame* pLast = m_SaveFile.LastWritten();
    if (pLast == nullptr) {
        return false;
    }
    *pGame = *pLast;
    return true;
}
