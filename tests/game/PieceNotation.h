#pragma once
// Boards written as colour letter and face number ("R1 R13 J _"): R Y L B colours, J a joker,
// _ an empty slot. Copies of the same face get the piece's two ids in turn.
#include <cstdint>
#include <string>
#include <vector>

class PlayerBoard;

// Slot contents from slot 0; every id appears at most once.
std::vector<int32_t> ParseSlots(const std::string& text);
std::string PieceName(int32_t nId);
// Slot 0 up to the highest occupied slot, "_" for an empty one.
std::string FormatSlots(const PlayerBoard& board);
void FillBoard(PlayerBoard& board, const std::string& text);
