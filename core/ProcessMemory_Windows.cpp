#include "core/ProcessMemory.h"

// windows.h first: psapi.h builds on its types.
#include <psapi.h>
#include <windows.h>

uint64_t PeakResidentBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters))) {
        return 0;
    }
    return counters.PeakWorkingSetSize;
}
