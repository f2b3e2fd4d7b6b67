/*
 * Advances one shared state by compare-and-swap, so each concurrent call takes its own step.
 */
#include "core/Random.h"

#include <atomic>

namespace {
std::atomic<uint32_t> g_nRandomState{1};
}

int32_t GameRandom()
{
    uint32_t nOld = g_nRandomState.load(std::memory_order_relaxed);
    uint32_t nNew = 0;
    do {
        nNew = nOld * 214013u + 2531011u;
    } while (!g_nRandomState.compare_exchange_weak(nOld, nNew, std::memory_order_relaxed));
    // From state 1 the next state is 2745024, which returns 41.
    return static_cast<int32_t>((nNew >> 16) & 0x7FFFu);
}

void SetRandomStateForTests(uint32_t nState)
{
    g_nRandomState.store(nState, std::memory_order_relaxed);
}
