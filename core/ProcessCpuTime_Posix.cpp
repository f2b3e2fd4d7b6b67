/*
 * Sums seconds and microseconds apart: 1.6 s user and 0.7 s system give 1 + 1.3 = 2.3.
 */
#include "core/ProcessCpuTime.h"

#include <sys/resource.h>

double ProcessCpuSeconds()
{
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) != 0) {
        return 0.0;
    }
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
