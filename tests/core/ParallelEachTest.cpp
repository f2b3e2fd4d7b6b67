// Every index runs exactly once, whatever the number of threads, and all have run on return.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/ParallelEach.h"

namespace {

TEST(ParallelEachTest, EveryIndexRunsOnceBeforeItReturns)
{
    for (const unsigned nThreads : {0u, 1u, 4u, 64u}) {
        for (const size_t nCount : {size_t{0}, size_t{1}, size_t{3}, size_t{200}}) {
            SCOPED_TRACE(std::to_string(nThreads) + " threads, " + std::to_string(nCount) + " jobs");
            std::vector<std::atomic<int>> aRuns(nCount);
            ParallelEach(nCount, nThreads, [&](size_t i) { ++aRuns.at(i); });
            for (size_t i = 0; i < nCount; ++i) {
                EXPECT_EQ(aRuns[i].load(), 1) << "index " << i;
            }
        }
    }
}

// A job that throws on a worker must not end the process: the throw reaches the caller after every
// worker is joined, and the jobs not yet started are not started.
TEST(ParallelEachTest, AThrowingJobReachesTheCallerAfterTheWorkersAreJoined)
{
    std::atomic<int> nRuns{0};
    EXPECT_THROW(ParallelEach(1000, 4,
                              [&](size_t i) {
                                  ++nRuns;
                                  if (i == 0) {
                                      throw std::runtime_error("read failed");
                                  }
                                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
                              }),
                 std::runtime_error);
    const int nAfter = nRuns.load();
    EXPECT_LT(nAfter, 1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(nRuns.load(), nAfter) << "a job ran after ParallelEach returned";
}

}  // namespace
