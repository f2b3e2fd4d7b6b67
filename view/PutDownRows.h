#pragma once
// Where the pieces a player has put down lie on the felt: face up, in put-down order, every one
// turned to read from the human's side, so the human follows every player's put-downs from the
// start camera. A computer's rows lie between its board and the stock, the first row nearest the
// board. The human's rows lie beyond the stock, the first row nearest it: from the start camera the
// human's own rack hides the felt between it and the stock, and the stock hides the felt just
// behind it. The human's and the facing computer's rows hold 17 pieces side by side; the computers
// at the sides lay their rows towards the human, a piece's length apart, 10 to a row.
//
// Poses are in the player's own frame, like a board's slots; the pose's angle Y turns the piece with
// its position to the player's side of the table, and its spin turns it back about its own axis to
// face the human (Piece's world matrix).
#include <cstdint>

#include "core/Vector3.h"

struct PiecePose {
    Vector3 vPosition;
    float fAngleX = 0.0f;
    float fAngleY = 0.0f;
    float fSpin = 0.0f;
};

// Put-downs in one row for player nPlayer.
int32_t PutDownsPerRow(int32_t nPlayer);

// The pose of player nPlayer's put-down number nIndex (0 = the first), flat on the felt.
PiecePose PutDownSlot(int32_t nPlayer, int32_t nIndex);
// The same slot for the player's latest put-down: raised and tipped up towards the human.
PiecePose LatestPutDownSlot(int32_t nPlayer, int32_t nIndex);
