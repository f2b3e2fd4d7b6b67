#include "core/ParallelEach.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

unsigned DefaultParallelThreads()
{
    return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

void ParallelEach(size_t nCount, unsigned nMaxThreads, const std::function<void(size_t)>& job)
{
    std::atomic<size_t> nNext{0};
    std::mutex failureMutex;
    std::exception_ptr pFailure;
    // A job that throws on a worker would end the process; the first throw stops the handing out
    // and is thrown again on the calling thread once every worker is joined.
    const auto work = [&] {
        try {
            for (size_t i = nNext++; i < nCount; i = nNext++) {
                job(i);
            }
        } catch (...) {
            nNext = nCount;
            const std::lock_guard<std::mutex> lock(failureMutex);
            if (!pFailure) {
                pFailure = std::current_exception();
            }
        }
    };
    const size_t nThreads = std::min<size_t>(std::max(nMaxThreads, 1u), nCount);
    std::vector<std::thread> aWorkers;
    for (size_t n = 1; n < nThreads; ++n) {
        aWorkers.emplace_back(work);
    }
    work();
    for (std::thread& worker : aWorkers) {
        worker.join();
    }
    if (pFailure) {
        std::rethrow_exception(pFailure);
    }
}
