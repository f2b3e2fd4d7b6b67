/*
 * Adds kernel and user time; GetProcessTimes also fills in the creation and exit times, which go
 * unused.
 */
#include "core/ProcessCpuTime.h"

#include <windows.h>

namespace {

// A FILETIME counts 100-nanosecond ticks.
double Seconds(const FILETIME& time)
{
    // The high half counts steps of 2^32 ticks, about 429.5 seconds each.
    const ULONGLONG nTicks = (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return static_cast<double>(nTicks) / 1e7;
}

}  // namespace

double ProcessCpuSeconds()
{
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user)) {
        return 0.0;
    }
    return Seconds(kernel) + Seconds(user);
}
