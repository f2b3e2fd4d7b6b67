#pragma once
// Where the pieces a player has put down lie on the felt: face up, in rows of 17, in put-down order,
// each readable from its player's side. A computer's rows lie between its board and the stock, the
// first row nearest the board. The human's rows lie beyond the stock, the first row nearest it:
// from the start camera the human's own rack hides the felt between it and the stock, and the stock
// hides the felt just behind it.
//
// Poses are in the player's own frame, like a board's slots; the pose's angle Y turns the piece with
// its position to the player's side of the table (Piece's world matrix).
#include <cstdint>

#include "core/Vector3.h"

struct PiecePose {
    Vector3 vPosition;
    float fAngleX = 0.0f;
    float fAngleY = 0.0f;
};

constexpr int32_t kPutDownsPerRow = 17;

// The pose of player nPlayer's put-down number nIndex (0 = the first), flat on the felt.
PiecePose PutDownSlot(int32_t nPlayer, int32_t nIndex);
// The same slot for the player's latest put-down: raised and tipped up to face the table's middle.
PiecePose LatestPutDownSlot(int32_t nPlayer, int32_t nIndex);
