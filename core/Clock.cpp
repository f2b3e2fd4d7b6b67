/*
 * Gives the millisecond part of the wall clock, or a replacement's value, and a steady time that
 * ignores the replacement.
 */
#include "core/Clock.h"

#include <chrono>
#include <mutex>

namespace {
std::mutex g_ClockMutex;
std::function<int32_t()> g_fnClock;
}  // namespace

int32_t ClockMilliseconds()
{
    {
        std::lock_guard<std::mutex> lock(g_ClockMutex);
        if (g_fnClock) {
            // The replacement runs with the lock held, so it must not call ClockMilliseconds or
            // SetClockForTests itself.
            return g_fnClock();
        }
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    // 1700000012345 gives 345.
    return static_cast<int32_t>(ms % 1000);
}

void SetClockForTests(std::function<int32_t()> fnClock)
{
    std::lock_guard<std::mutex> lock(g_ClockMutex);
    g_fnClock = std::move(fnClock);
}

double SteadyMilliseconds()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
