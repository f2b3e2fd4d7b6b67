/*
 * Takes the peak resident set from getrusage and scales it to bytes.
 */
#include "core/ProcessMemory.h"

#include <sys/resource.h>

uint64_t PeakResidentBytes()
{
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) != 0) {
        return 0;
    }
    // Widened before the multiplication, so a 32-bit long cannot overflow: 4194304 gives
    // 4294967296.
    return static_cast<uint64_t>(usage.ru_maxrss) * 1024u;  // kilobytes on Linux
}
