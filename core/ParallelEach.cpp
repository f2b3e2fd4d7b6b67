#include "core/ParallelEach.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

unsigned DefaultParallelThreads()
{
    return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

void ParallelEach(size_t nCount, unsigned nMaxThreads, const std::function<void(size_t)>& job)
{
    std::atomic<size_t> nNext{0};
    const auto work = [&] {
        for (size_t i = nNext++; i < nCount; i = nNext++) {
            job(i);
        }
    };
    const size_t nThreads = std::min<size_t>(std::max(nMaxThreads, 1u), nCount);
    std::vector<std::jthread> aWorkers;  // joined when they go out of scope, even on a throw
    for (size_t n = 1; n < nThreads; ++n) {
        aWorkers.emplace_back(work);
    }
    work();
}
