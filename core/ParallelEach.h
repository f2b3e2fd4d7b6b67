#pragma once
// Runs one job per index on a few threads: the calling thread and up to nMaxThreads - 1 workers
// take the indices in turn. Every worker is joined before it returns; a job that throws stops the
// rest from starting, and the first exception is thrown again on the calling thread.
#include <cstddef>
#include <functional>

// At most min(4, hardware threads): enough to hide a file's decoding without crowding the machine.
unsigned DefaultParallelThreads();
void ParallelEach(size_t nCount, unsigned nMaxThreads, const std::function<void(size_t)>& job);
