#pragma once
// The opening animation: the turned-up piece's value picks the stack that dealing works from.
#include <cstdint>

#include "core/StopToken.h"

class GameTable;

// The turned-up piece's value 0..12; a joker deals from stack 0.
int32_t DealValue(int32_t nId);

// Thread procedure started by GameTable::Prepare. Moves the turned-up piece over the picked stack,
// exchanges it with that stack's top and sets m_bDealt. Returns 0; on a stop request it returns
// at its next pause without touching the table again.
int32_t DealThread(GameTable* pTable, StopToken stop);
