// The win test on the board's own slots (see WinTest.h).
#include "game/PlayerBoard.h"

int32_t PlayerBoard::IsWinning() const
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    return IsWinningLayout(m_pnSlots);
}

int32_t PlayerBoard::RunLength(int32_t nSlot) const
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    return RunLengthAt(m_pnSlots, nSlot);
}

int32_t PlayerBoard::SetLength(int32_t nSlot) const
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    return SetLengthAt(m_pnSlots, nSlot);
}
