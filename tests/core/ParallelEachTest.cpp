// Every index runs exactly once, whatever the number of threads, and all have run on return.
#include <gtest/gtest.h>

#include <atomic>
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

}  // namespace
