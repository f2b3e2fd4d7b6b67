#pragma once
// The human's two sorts of the rack, beside the ordering into runs and sets: by colour (each
// colour's pieces by value, red to black) and by value (each value's pieces by colour, 1 to 13).
// Every kind stands apart from the next by one empty slot, and the jokers stand last. Pure: a
// layout of the same pieces is returned; the rules never read how a board was sorted.
#include "game/WinTest.h"

enum class SortKind { ByColour, ByValue };

SlotLayout SortedLayout(const SlotLayout& anSlots, SortKind kind);
