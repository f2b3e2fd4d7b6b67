// The board's turn thread: HumanTurnThread or ComputerTurnThread, into the thread list.
#include "game/PlayerBoard.h"

#include <cassert>

#include "game/TurnThreads.h"

void PlayerBoard::StartThread()
{
    assert(m_nIndex >= 0 && m_nIndex < g_nPlayers);
    if (m_nIndex < 0 || m_nIndex >= g_nPlayers) {
        return;
    }
    m_bRunning = 1;
    // The choices below are read now, so later changes to those members do not reach this thread.
    // The board is held by plain pointer and must outlive it.
    PlayerBoard* pBoard = this;
    auto fnProc = m_bComputer ? ComputerTurnThread : HumanTurnThread;
    const bool bWaitFirst = m_dwCreateFlags == kCreateWaiting;
    const TurnStart start = m_TurnStart;
    GetPlayerThread(m_nIndex).Start([pBoard, fnProc, bWaitFirst, start](StopToken stop) {
        // A failed wait ends the thread without a turn.
        if (bWaitFirst && !WaitForWake(pBoard->m_nIndex, stop)) {
            return;
        }
        fnProc(pBoard, stop, start);
    });
}
