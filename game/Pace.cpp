/*
 * Keeps the chosen pace in one atomic and fits the game's pauses to it; each pause function
 * departs from the given length for one pace only.
 */
#include "game/Pace.h"

#include <atomic>

namespace {
constexpr int32_t kRelaxedPutDownPause = 800;
constexpr int32_t kQuickTakePause = 250;

// Relaxed order is enough for it, as no other data depends on it.
std::atomic<Pace> g_Pace{Pace::Normal};
}  // namespace

void SetPace(Pace pace)
{
    g_Pace.store(pace, std::memory_order_relaxed);
}

Pace GetPace()
{
    return g_Pace.load(std::memory_order_relaxed);
}

int32_t ComputerPutDownPause(int32_t nMilliseconds)
{
    return GetPace() == Pace::Relaxed ? kRelaxedPutDownPause : nMilliseconds;
}

int32_t HumanTakePause(int32_t nMilliseconds)
{
    return GetPace() == Pace::Quick ? kQuickTakePause : nMilliseconds;
}

int32_t DealingPause(int32_t nMilliseconds)
{
    return GetPace() == Pace::Quick ? nMilliseconds / 2 : nMilliseconds;
}
