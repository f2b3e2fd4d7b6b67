#include "game/TurnThreads.h"

#include <cassert>
#include <memory>
#include <mutex>
#include <vector>

#include "core/GameSleep.h"
#include "core/WakeEvent.h"
#include "game/ComputerPutDown.h"
#include "game/GameTable.h"
#include "game/Pace.h"
#include "game/PlayerBoard.h"

// What the turn threads use is defined before the thread list: globals go in the reverse order
// of their definition, so a process that exits with threads still waiting (its display gone,
// exit() from inside a library) joins them before their wake objects and the observer are gone.
namespace {
std::unique_ptr<WakeEvent[]> g_pWakes;

std::mutex g_ObserverMutex;
std::function<void(int32_t)> g_fnObserver;
}  // namespace

// Replaced only by SetPlayerCount, after every thread of the old list has been joined.
int32_t g_nPlayers = 0;
std::vector<StoppableThread> g_ahPlayerThreads;

namespace {

constexpr int32_t kDealPause = 1000;
constexpr int32_t kTakePause = 1000;
constexpr int32_t kShortPause = 100;

void NotifyTurn(int32_t nPlayer)
{
    std::lock_guard<std::mutex> lock(g_ObserverMutex);
    if (g_fnObserver) {
        g_fnObserver(nPlayer);
    }
}

// One player's view of the hand-over. Every call returns false when the thread must stop.
class Turn {
public:
    Turn(PlayerBoard* pBoard, StopToken stop)
        : m_pBoard(pBoard), m_Stop(std::move(stop)), m_Wake(g_pWakes[pBoard->m_nIndex])
    {
    }
    bool Pause(int32_t nMilliseconds) { return GameSleep(m_Stop, nMilliseconds); }
    bool Wait() { return m_Wake.Wait(m_Stop); }
    void WakeNext() { WakePlayer((m_pBoard->m_nIndex + 1) % g_nPlayers); }
    // Pause, wake the next player, then wait for this player's turn.
    bool Pass(int32_t nMilliseconds)
    {
        if (!Pause(nMilliseconds)) {
            return false;
        }
        WakeNext();
        return Wait();
    }
    // The two opening batches, each followed by the long pause and the hand-over; a computer
    // orders its board after the second.
    bool DealOpening(bool bOrderAfterSecond)
    {
        for (int32_t i = 0; i < 2; ++i) {
            m_pBoard->AddBatch(g_pTable->TakeBatch());
            if (i == 1 && bOrderAfterSecond) {
                m_pBoard->Order();
            }
            if (!Pass(kDealPause)) {
                return false;
            }
        }
        return true;
    }
    // The human's put-down is done: the turn flags drop, and the turn passes on after a pause.
    bool HandOnAfterHuman()
    {
        EndActing();
        return Pass(kShortPause);
    }
    // A computer's put-down is done: a pause, the win test, then the turn passes on.
    bool HandOnAfterComputer()
    {
        if (!Pause(ComputerPutDownPause(kShortPause)) || Won()) {
            return false;
        }
        WakeNext();
        return Wait();
    }
    // True when the board won; the thread then ends (after its pause) without waking anybody.
    bool Won()
    {
        if (!m_pBoard->IsWinning()) {
            return false;
        }
        m_pBoard->m_bWon = 1;
        m_pBoard->m_bRunning = 0;
        m_pBoard->SetTurnFlags(0, 0);
        Pause(kShortPause);
        return true;
    }
    void EndActing() { m_pBoard->SetTurnFlags(0, 0); }
    // A loop that is not running once the opening is over hands the turn on and ends.
    bool EndsBeforeTheLoop()
    {
        if (m_pBoard->m_bRunning != 0) {
            return false;
        }
        if (Pause(kShortPause)) {
            WakeNext();
        }
        return true;
    }

private:
    PlayerBoard* m_pBoard;
    StopToken m_Stop;
    WakeEvent& m_Wake;
};
}  // namespace

void SetPlayerCount(int32_t n)
{
    assert(n >= 1 && n <= 4);
    StopAllPlayerThreads();
    g_ahPlayerThreads = std::vector<StoppableThread>(static_cast<size_t>(n));
    g_pWakes = std::make_unique<WakeEvent[]>(static_cast<size_t>(n));
    g_nPlayers = n;
}

StoppableThread& GetPlayerThread(int32_t nPlayer)
{
    assert(nPlayer >= 0 && nPlayer < g_nPlayers);
    return g_ahPlayerThreads[static_cast<size_t>(nPlayer)];
}

void WakePlayer(int32_t nPlayer)
{
    if (nPlayer >= 0 && nPlayer < g_nPlayers) {
        g_pWakes[nPlayer].Wake();
    }
}

bool WaitForWake(int32_t nPlayer, const StopToken& stop)
{
    assert(nPlayer >= 0 && nPlayer < g_nPlayers);
    return g_pWakes[nPlayer].Wait(stop);
}

void StopAllPlayerThreads()
{
    for (StoppableThread& thread : g_ahPlayerThreads) {
        thread.RequestStop();
    }
    for (StoppableThread& thread : g_ahPlayerThreads) {
        thread.Join();
    }
}

void SetTurnObserver(std::function<void(int32_t)> fnObserver)
{
    std::lock_guard<std::mutex> lock(g_ObserverMutex);
    g_fnObserver = std::move(fnObserver);
}

namespace {
// The human's put-down: wait for R, test the board, and hand the turn on. False when the thread ends.
bool HumanPutDown(Turn& turn, PlayerBoard* pBoard)
{
    pBoard->SetTurnFlags(1, 1);
    return turn.Wait() && !turn.Won() && turn.HandOnAfterHuman();
}

// The two dealing turns and the opening; false when the thread ends there.
bool HumanOpening(Turn& turn, PlayerBoard* pBoard)
{
    if (!turn.DealOpening(false)) {
        return false;
    }
    if (pBoard->m_bMustPutDown == 1 && !HumanPutDown(turn, pBoard)) {
        return false;
    }
    return !turn.EndsBeforeTheLoop();
}

bool ComputerOpening(Turn& turn, PlayerBoard* pBoard)
{
    if (!turn.DealOpening(true)) {
        return false;
    }
    if (pBoard->m_bMustPutDown == 1) {
        ComputerPutDown(*pBoard, g_pTable->m_PutDowns);
        pBoard->SetMustPutDown(0);
        if (!turn.HandOnAfterComputer()) {
            return false;
        }
    }
    return !turn.EndsBeforeTheLoop();
}
}  // namespace

int32_t HumanTurnThread(PlayerBoard* pBoard, StopToken stop, TurnStart start)
{
    Turn turn(pBoard, stop);
    if (start == TurnStart::Deal && !HumanOpening(turn, pBoard)) {
        return 0;
    }
    if (start == TurnStart::PutDown && !HumanPutDown(turn, pBoard)) {
        return 0;
    }
    while (pBoard->m_bRunning == 1) {
        NotifyTurn(pBoard->m_nIndex);
        pBoard->SetActing(1);
        if (!turn.Wait()) {  // the human's take
            return 0;
        }
        pBoard->SetActing(0);
        if (!turn.Pause(HumanTakePause(kTakePause)) || !HumanPutDown(turn, pBoard)) {
            return 0;
        }
    }
    return 0;
}

int32_t ComputerTurnThread(PlayerBoard* pBoard, StopToken stop, TurnStart start)
{
    Turn turn(pBoard, stop);
    if (start == TurnStart::Deal && !ComputerOpening(turn, pBoard)) {
        return 0;
    }
    while (pBoard->m_bRunning == 1) {
        NotifyTurn(pBoard->m_nIndex);
        pBoard->SetActing(1);
        pBoard->AddTaken(g_pTable->TakeNext());
        ComputerPutDown(*pBoard, g_pTable->m_PutDowns);
        pBoard->SetActing(0);
        if (!turn.HandOnAfterComputer()) {
            return 0;
        }
    }
    return 0;
}
