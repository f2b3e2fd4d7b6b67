#include "core/ProcessMemory.h"

// psapi.h builds on the types of windows.h, which must come first.
// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on

uint64_t PeakResidentBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters))) {
        return 0;
    }
    return counters.PeakWorkingSetSize;
}
