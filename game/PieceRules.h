#pragma once
// What the rules know of a piece follows from its id (0..105); -1 means no piece. And how many
// pieces a player holds.
#include <cstdint>
#include <string>

constexpr int32_t kPieceCount = 106;
constexpr int32_t kNoPiece = -1;

// A player holds 14 between turns and 15 from a take until the put-down; the starting player is
// dealt 15.
constexpr int32_t kBoardPieces = 14;
constexpr int32_t kTurnPieces = kBoardPieces + 1;

constexpr bool IsPieceId(int32_t nId)
{
    return nId >= 0 && nId < kPieceCount;
}
// 0..12; the face shows value + 1.
constexpr int32_t PieceValue(int32_t nId)
{
    return nId % 13;
}
// 0..3 for ordinary pieces, 4 for the two jokers.
constexpr int32_t PieceColour(int32_t nId)
{
    return nId / 26;
}
// True for 104 and 105 only.
constexpr bool IsJoker(int32_t nId)
{
    return nId / 13 == 8;
}

// The face texture file: colour letter, value + 1 in two digits, ".jpg" ("R01.jpg", "J02.jpg").
std::string FaceTextureName(int32_t nId);
