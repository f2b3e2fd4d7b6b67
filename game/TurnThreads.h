#pragma once
// The players' turn threads: each acts, pauses, wakes the next player and waits for its own wake.
// Every pause and wait ends early on a stop request, after which the thread touches nothing more.
#include <cstdint>
#include <functional>

#include "core/StopToken.h"
#include "core/StoppableThread.h"

class PlayerBoard;

// Number of players of the current thread list; the next player of p is (p + 1) mod g_nPlayers.
extern int32_t g_nPlayers;

// A new thread list of n entries (none started) with one wake object per player holding no wake.
// Any thread of the previous list is stopped and joined first, so no running thread loses its wake.
void SetPlayerCount(int32_t n);
StoppableThread& GetPlayerThread(int32_t nPlayer);
// Wakes player nPlayer; a wake before the wait is kept (at most one). Out-of-range numbers are ignored.
void WakePlayer(int32_t nPlayer);
// On player nPlayer's own thread: waits for its wake; false when a stop was requested instead.
bool WaitForWake(int32_t nPlayer, const StopToken& stop);
// Requests a stop on every thread of the current list, then joins them all.
void StopAllPlayerThreads();

// Where a turn thread begins: with the deal (a new game), or in a restored game at the top of its
// turn (the human's wait for the take, a computer's take) or at the human's put-down. The thread
// of a board whose create flags are kCreateWaiting waits for its wake before it begins there.
enum class TurnStart : int32_t { Deal, Turn, PutDown };

int32_t HumanTurnThread(PlayerBoard* pBoard, StopToken stop, TurnStart start = TurnStart::Deal);
int32_t ComputerTurnThread(PlayerBoard* pBoard, StopToken stop, TurnStart start = TurnStart::Deal);

// Called on a player's thread as it starts the acting part of a turn after dealing (tests, traces).
void SetTurnObserver(std::function<void(int32_t nPlayer)> fnObserver);
