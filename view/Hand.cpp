/*
 * Moves pieces between the stock, a player's board and the hand, and draws the hand with what it
 * carries. m_nPiece and m_pPiece change together, so the hand is either empty in both or carrying
 * in both. Board slots are checked and changed under the board's mutex, and a move whose
 * conditions don't hold leaves hand and board as they were.
 */
#include "view/Hand.h"

#include <cstdio>
#include <mutex>

#include "game/GameTable.h"
#include "game/PlayerBoard.h"

namespace {
constexpr float kBoardTilt = 3.2415926f;         // pi + 0.1, the tilt of a piece on a board
const Vector3 kCarryOffset{-4.2f, -0.2f, 2.0f};  // where the carried piece sits beside the hand
}  // namespace

void Hand::TakeFromTable(GameTable& table)
{
    const int32_t nId = table.TakeNext();
    if (!IsPieceId(nId)) {
        return;  // an empty stock hands out nothing; the hand stays empty
    }
    m_nPiece = nId;
    m_pPiece = &table.GetPiece(nId);
    m_pPiece->SetAngleX(kBoardTilt);
    std::printf("Hand %d\n", nId);
    std::fflush(stdout);
}

void Hand::GetFromBoard(PlayerBoard& board, int32_t nSlot)
{
    if (m_nPiece != -1) {
        return;
    }
    GameTable* pTable = GetTable();
    std::lock_guard<std::recursive_mutex> lock(board.GetMutex());
    const int32_t nId = board.GetSlot(nSlot);
    // Checked before the slot is cleared, so a piece never leaves the board without reaching the
    // hand.
    if (!IsPieceId(nId) || pTable == nullptr) {
        return;
    }
    board.SetSlot(nSlot, -1);
    m_nPiece = nId;
    m_pPiece = &pTable->GetPiece(nId);
}

void Hand::PutOnBoard(PlayerBoard& board, int32_t nSlot)
{
    if (m_nPiece == -1) {
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(board.GetMutex());
    // Tested under the same lock as the write below, so no other holder of the lock can fill the
    // slot in between.
    if (board.GetSlot(nSlot) != -1) {
        return;
    }
    board.SetSlot(nSlot, m_nPiece);
    board.PlacePiece(m_nPiece, nSlot);
    m_nPiece = -1;
    m_pPiece = nullptr;
}

void Hand::SwapWithBoard(PlayerBoard& board, int32_t nSlot)
{
    GameTable* pTable = GetTable();
    if (m_nPiece == -1 || pTable == nullptr) {
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(board.GetMutex());
    const int32_t nId = board.GetSlot(nSlot);
    if (!IsPieceId(nId)) {
        return;
    }
    // The slot's old piece is already in nId, and the carried piece must be placed before m_nPiece
    // is overwritten, or its id would be lost.
    board.SetSlot(nSlot, m_nPiece);
    board.PlacePiece(m_nPiece, nSlot);
    m_nPiece = nId;
    m_pPiece = &pTable->GetPiece(nId);
}

void Hand::UpdateCarriedPiece()
{
    if (m_nPiece == -1 || m_pPiece == nullptr) {
        return;
    }
    m_pPiece->SetPosition(GetPosition() + kCarryOffset);
}

Status Hand::DrawWithPiece(Device* pDevice)
{
    if (m_nPiece != -1 && m_pPiece != nullptr) {
        m_pPiece->ApplyWorldTransform(pDevice);
        m_pPiece->DrawMesh(pDevice);
    }
    ApplyWorldTransform(pDevice);
    DrawMesh(pDevice);
    return S_OK;
}
