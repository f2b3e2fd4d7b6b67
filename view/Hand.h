#pragma once
// The human's 3D hand: floats over the human's board, follows the mouse and carries at most one
// piece of the table. Used on the main thread only.
#include <cstdint>

#include "models/RotatedModel.h"

class GameTable;
class Piece;
class PlayerBoard;

class Hand : public RotatedModel {
public:
    Hand() = default;
    ~Hand() override = default;
    Hand(const Hand&) = default;
    Hand& operator=(const Hand&) = default;

    // Takes the table's next stock piece into the hand; the caller checks that one remains.
    void TakeFromTable(GameTable& table);
    // Lifts the piece of a board slot (0..39) when the hand is empty.
    void GetFromBoard(PlayerBoard& board, int32_t nSlot);
    // Puts the carried piece into an empty board slot (0..39).
    void PutOnBoard(PlayerBoard& board, int32_t nSlot);
    // Puts the carried piece into an occupied slot (0..39) and carries the piece that stood there.
    void SwapWithBoard(PlayerBoard& board, int32_t nSlot);
    // Keeps the carried piece beside the hand; once per frame after the hand's actions.
    void UpdateCarriedPiece();
    // The carried piece first, then the hand.
    Status DrawWithPiece(Device* pDevice);

    int32_t m_nPiece = -1;      // id of the carried piece, -1 when empty
    Piece* m_pPiece = nullptr;  // the table's piece m_nPiece; null when empty
};
