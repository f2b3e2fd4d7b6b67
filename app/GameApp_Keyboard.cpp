// The rack by keyboard: the arrows move the hand a slot at a time, Space lifts the piece under it,
// places the carried piece or swaps the two, I and P sort the rack. And every key of a move that
// did nothing is answered on the status line, so a press is never lost without a word.
#include "app/GameApp.h"

#include <algorithm>
#include <iterator>
#include <mutex>

#include "core/Clock.h"
#include "game/SortPieces.h"

namespace {
constexpr int32_t kColumns = 20;
constexpr float kHandLeft = -27.0f;    // the left edge of column 0
constexpr float kHandBottom = 104.0f;  // the bottom of row 0
constexpr float kColumnWidth = 3.0f;
constexpr float kRowHeight = 6.0f;
constexpr float kHandBottomZ = -57.0f;
constexpr float kZPerY = 0.2f;  // the hand rises and goes back along the tilted board
// Row 1 reaches only 4 of its 6 units before the hand stops at 114.
constexpr float kRowMiddle[] = {3.0f, 2.0f};

struct ArrowStep {
    int32_t nColumns;
    int32_t nRows;
};
constexpr ArrowStep kArrowSteps[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};  // left, right, up, down
}  // namespace

bool GameApp::IsAnimating() const
{
    return false;
}

int32_t GameApp::MillisecondsUntilChange() const
{
    return m_Notice.MillisecondsLeft(SteadyMilliseconds());
}

void GameApp::ArrowKeysStep()
{
    const int32_t anDown[] = {m_Input.left, m_Input.right, m_Input.up, m_Input.down};
    int32_t nColumnStep = 0;
    int32_t nRowStep = 0;
    for (size_t i = 0; i < std::size(kArrowSteps); ++i) {
        if (m_aArrowKeys[i].Pressed(anDown[i] != 0)) {
            nColumnStep += kArrowSteps[i].nColumns;
            nRowStep += kArrowSteps[i].nRows;
        }
    }
    if (nColumnStep == 0 && nRowStep == 0) {
        return;
    }
    const Vector3 v = m_Hand.GetPosition();
    const int32_t nColumn =
        std::clamp(static_cast<int32_t>((v.x - kHandLeft) / kColumnWidth) + nColumnStep, 0, kColumns - 1);
    const int32_t nRow = std::clamp(static_cast<int32_t>((v.y - kHandBottom) / kRowHeight) + nRowStep, 0, 1);
    // The middle of the slot's reach, so the mouse may go on from there either way.
    const float fY = kHandBottom + kRowHeight * static_cast<float>(nRow) + kRowMiddle[nRow];
    m_Hand.SetX(kHandLeft + kColumnWidth * (static_cast<float>(nColumn) + 0.5f));
    m_Hand.SetY(fY);
    m_Hand.SetZ(kHandBottomZ + kZPerY * (fY - kHandBottom));
}

void GameApp::UseUpRackKeys()
{
    const int32_t anDown[] = {m_Input.left, m_Input.right, m_Input.up, m_Input.down};
    for (size_t i = 0; i < std::size(m_aArrowKeys); ++i) {
        m_aArrowKeys[i].Pressed(anDown[i] != 0);
    }
    m_SpaceKey.Pressed(m_Input.keySpace != 0);
    m_SortByColourKey.Pressed(m_Input.keyI != 0);
    m_SortByValueKey.Pressed(m_Input.keyP != 0);
    m_TakeKey.Pressed(m_Input.keyT != 0);
    m_PutDownKey.Pressed(m_Input.keyR != 0);
}

void GameApp::SpaceKeyStep(PlayerBoard& board, int32_t nSlot)
{
    if (!m_SpaceKey.Pressed(m_Input.keySpace != 0)) {
        return;
    }
    const bool bOccupied = board.GetSlot(nSlot) != kNoPiece;
    if (m_Hand.m_nPiece == kNoPiece) {
        if (bOccupied) {
            m_Hand.GetFromBoard(board, nSlot);
        } else {
            AnswerIgnoredKey(GameKey::Lift);
        }
    } else if (bOccupied) {
        m_Hand.SwapWithBoard(board, nSlot);
    } else {
        m_Hand.PutOnBoard(board, nSlot);
    }
}

// The right button places into an empty slot in every frame it is down, as a drag drops the piece
// into the first empty slot it passes; on an occupied slot it swaps, once a press.
void GameApp::RightButtonStep(PlayerBoard& board, int32_t nSlot)
{
    const bool bPressed = m_RightButton.Pressed(m_Input.rightButton != 0);
    if (!m_Input.rightButton || m_Input.leftButton) {
        return;
    }
    if (m_Hand.m_nPiece == kNoPiece) {
        if (bPressed) {
            AnswerIgnoredKey(GameKey::Place);
        }
    } else if (board.GetSlot(nSlot) == kNoPiece) {
        m_Hand.PutOnBoard(board, nSlot);
    } else if (bPressed) {
        m_Hand.SwapWithBoard(board, nSlot);
    }
}

void GameApp::SortKeysStep()
{
    const bool bByColour = m_SortByColourKey.Pressed(m_Input.keyI != 0);
    const bool bByValue = m_SortByValueKey.Pressed(m_Input.keyP != 0);
    if (!bByColour && !bByValue) {
        return;
    }
    PlayerBoard& board = m_pBoards[m_nHuman];
    std::lock_guard<std::recursive_mutex> lock(board.GetMutex());
    board.Arrange(SortedLayout(board.m_pnSlots, bByColour ? SortKind::ByColour : SortKind::ByValue));
}

void GameApp::AnswerTurnKeys(bool bTakePressed, bool bPutDownPressed, HumanMove move)
{
    if (bPutDownPressed && move != HumanMove::PutDown) {
        AnswerIgnoredKey(GameKey::PutDown);
    } else if (bTakePressed && move != HumanMove::Took) {
        AnswerIgnoredKey(GameKey::Take);
    }
}

void GameApp::AnswerIgnoredKey(GameKey key)
{
    const StatusState state = GatherStatus();
    const std::string sText = IgnoredKeyText(key, state);
    if (!sText.empty()) {
        m_Notice.Show(sText, state, SteadyMilliseconds());
    }
}
