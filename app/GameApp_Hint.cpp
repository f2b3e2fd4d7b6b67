#include "app/GameApp.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

// Before the keys and the menu, so the mark goes with the state it was given for even while the
// menu is shown.
void GameApp::ExpireHintStep()
{
    if (!m_sHint.empty() && !(GatherStatus() == m_HintState)) {
        ForgetHint();
    }
}

void GameApp::HintKeysStep()
{
    if (m_HintKey.Pressed(m_Input.keyH)) {
        Hint hint;
        if (!GiveHint(&hint)) {
            AnswerIgnoredKey(GameKey::Hint);
        }
    }
    if (m_WinLayoutKey.Pressed(m_Input.keyW)) {
        LayOutHintedWin();
    }
}

std::vector<int32_t> GameApp::HumanPieces() const
{
    const PlayerBoard& board = m_pBoards[m_nHuman];
    std::vector<int32_t> anIds;
    for (int32_t s = 0; s < kSlotCount; ++s) {
        if (board.GetSlot(s) != kNoPiece) {
            anIds.push_back(board.GetSlot(s));
        }
    }
    if (m_Hand.m_nPiece != kNoPiece) {
        anIds.push_back(m_Hand.m_nPiece);
    }
    return anIds;
}

bool GameApp::GiveHint(Hint* pHint)
{
    if (!IsGameInProgress()) {
        return false;
    }
    PlayerBoard& board = m_pBoards[m_nHuman];
    std::lock_guard<std::recursive_mutex> lock(board.GetMutex());
    const std::vector<int32_t> anIds = HumanPieces();
    const int32_t nCount = static_cast<int32_t>(anIds.size());
    // Only what lies face up: the human, like a strong computer, never sees the stock or a board.
    const std::vector<int32_t> anSeen = m_Table.m_PutDowns.AllIds();
    if (board.IsWaitingForPutDown() && nCount == kTurnPieces) {
        *pHint = MakePutDownHint(anIds, anSeen);
    } else if (board.IsWaitingForTake() && !m_bTakePending && nCount == kBoardPieces) {
        *pHint = MakeTakeHint(anIds, anSeen);
    } else {
        return false;
    }
    m_nHints += m_nHints < INT32_MAX ? 1 : 0;
    m_sHint = pHint->sText;
    m_HintState = GatherStatus();
    board.SetRaisedPiece(pHint->nPutDown);
    return true;
}

// W: the hint, and the board laid out to win. At the put-down the hinted piece goes into the hand
// and the 14 left stand in their winning groups, so that R wins; at the take the 14 stand so, and
// the piece taken next is the one R puts down. A piece in the hand goes back to the board with the
// rest. Nothing moves when no such layout exists, and the status line says so.
void GameApp::LayOutHintedWin()
{
    PlayerBoard& board = m_pBoards[m_nHuman];
    std::lock_guard<std::recursive_mutex> lock(board.GetMutex());
    Hint hint;
    if (!GiveHint(&hint) || !hint.win) {
        AnswerIgnoredKey(GameKey::WinLayout);
        return;
    }
    SlotLayout layout = *hint.win;
    std::replace(layout.begin(), layout.end(), hint.nPutDown, kNoPiece);
    ForgetHint();  // done as told: the status line now says what R puts down
    m_Hand.m_nPiece = hint.nPutDown;
    m_Hand.m_pPiece = IsPieceId(hint.nPutDown) ? &m_Table.GetPiece(hint.nPutDown) : nullptr;
    board.Arrange(layout);
}

void GameApp::ForgetHint()
{
    m_sHint.clear();
    if (HasGame()) {
        m_pBoards[m_nHuman].SetRaisedPiece(kNoPiece);
    }
}
