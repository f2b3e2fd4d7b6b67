// The game's own stop token: callbacks, timed waits, and many start/stop rounds of a worker that
// waits on a wake object, stopped at every moment of its start.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "core/GameSleep.h"
#include "core/StopCallback.h"
#include "core/StopSource.h"
#include "core/StoppableThread.h"
#include "core/WakeEvent.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(StopTokenTest, CallbackRunsOnceOnTheRequestAndAtOnceWhenAlreadyStopped)
{
    StopSource source;
    int nCalls = 0;
    {
        const StopCallback callback(source.GetToken(), [&] { ++nCalls; });
        EXPECT_EQ(nCalls, 0);
        EXPECT_TRUE(source.RequestStop());
        EXPECT_FALSE(source.RequestStop());  // a second request runs nothing
        EXPECT_EQ(nCalls, 1);
        const StopCallback late(source.GetToken(), [&] { nCalls += 10; });
        EXPECT_EQ(nCalls, 11);
    }
    StopSource other;
    {
        const StopCallback gone(other.GetToken(), [&] { nCalls += 100; });
    }
    other.RequestStop();  // the callback deregistered itself
    EXPECT_EQ(nCalls, 11);
    EXPECT_TRUE(other.GetToken().StopRequested());
    EXPECT_FALSE(StopToken().StopRequested());
}

TEST(StopTokenTest, WaitForEndsAtTheStopOrAfterItsTime)
{
    StopSource source;
    const auto start = Clock::now();
    EXPECT_TRUE(source.GetToken().WaitFor(30ms));
    EXPECT_GE(Clock::now() - start, 30ms);
    std::thread stopper([&] {
        std::this_thread::sleep_for(20ms);
        source.RequestStop();
    });
    EXPECT_FALSE(source.GetToken().WaitFor(60s));
    stopper.join();
    EXPECT_LT(Clock::now() - start, 10s);
    EXPECT_FALSE(source.GetToken().WaitFor(60s));  // already stopped: false without waiting
}

// One round's outcome, handed from the worker to the test.
struct RoundResult {
    std::mutex mutex;
    std::condition_variable cv;
    bool bDone = false;
    bool bWoken = false;

    void Finish(bool bWokenNow)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        bDone = true;
        bWoken = bWokenNow;
        cv.notify_all();
    }
    // A round that does not end is a hang: the test fails at once instead of blocking in the join.
    bool AwaitDone()
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!cv.wait_for(lock, 20s, [this] { return bDone; })) {
            std::fprintf(stderr, "a stopped worker did not return: the stop was lost\n");
            std::abort();
        }
        return bWoken;
    }
};

// Each round starts a worker that waits (on its wake object, or in a long sleep) and ends it: by a
// stop at once (often before the worker waits), by a stop after a short while, or by a wake.
TEST(StopTokenTest, TwentyThousandStartAndStopRoundsNeverHang)
{
    constexpr int kRounds = 20000;
    SetTimeScale(1.0);
    int nWokenRounds = 0;
    for (int nRound = 0; nRound < kRounds; ++nRound) {
        WakeEvent wake;
        RoundResult result;
        const bool bSleeps = nRound % 7 == 3;
        StoppableThread worker;
        worker.Start([&](const StopToken& stop) {
            result.Finish(bSleeps ? GameSleep(stop, 60000) : wake.Wait(stop));
        });
        switch (nRound % 3) {
            case 0:
                worker.RequestStop();
                EXPECT_FALSE(result.AwaitDone()) << "round " << nRound;
                break;
            case 1:
                std::this_thread::yield();
                worker.RequestStop();
                EXPECT_FALSE(result.AwaitDone()) << "round " << nRound;
                break;
            default:
                if (bSleeps) {
                    worker.RequestStop();
                    EXPECT_FALSE(result.AwaitDone()) << "round " << nRound;
                } else {
                    wake.Wake();
                    EXPECT_TRUE(result.AwaitDone()) << "round " << nRound;
                    ++nWokenRounds;
                }
                break;
        }
        worker.StopAndJoin();
        if (::testing::Test::HasFailure()) {
            break;
        }
    }
    EXPECT_GT(nWokenRounds, kRounds / 4);
}

}  // namespace
