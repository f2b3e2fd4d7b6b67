#pragma once
// The win test on a bare 40-slot layout, so that a layout can be judged before it is put on a board.
// PlayerBoard::IsWinning reads its own slots with these functions under its lock.
#include <array>
#include <cstdint>

#include "core/TableGeometry.h"

constexpr int32_t kSlotCount = 2 * TableGeometry::kSlotsPerRow;
using SlotLayout = std::array<int32_t, kSlotCount>;  // slot s holds an id or -1

// 1 when every group reads as accepted runs and sets and at least one run was accepted.
int32_t IsWinningLayout(const SlotLayout& anSlots);
// The run and set measures of the group part starting at occupied slot nSlot.
int32_t RunLengthAt(const SlotLayout& anSlots, int32_t nSlot);
int32_t SetLengthAt(const SlotLayout& anSlots, int32_t nSlot);
