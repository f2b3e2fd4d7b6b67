// The game's random generator, its one sleep and its wake object.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/GameSleep.h"
#include "core/Random.h"
#include "core/StopSource.h"
#include "core/WakeEvent.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// ctest runs each test in its own process, so this is the generator's first use from state 1.
TEST(GameRandomTest, FirstOutputsAreTheClassicSequence)
{
    for (const int32_t nExpected : {41, 18467, 6334, 26500, 19169}) {
        ASSERT_EQ(GameRandom(), nExpected);
    }
    // And it goes on as state = state * 214013 + 2531011, output bits 16..30.
    uint32_t nState = 1;
    for (int i = 0; i < 5; ++i) {
        nState = nState * 214013u + 2531011u;
    }
    for (int i = 5; i < 1000; ++i) {
        nState = nState * 214013u + 2531011u;
        ASSERT_EQ(GameRandom(), static_cast<int32_t>((nState >> 16) & 0x7FFF)) << "output " << i;
    }
}

class GameSleepTest : public ::testing::Test {
protected:
    ~GameSleepTest() override { SetTimeScale(1.0); }
};

TEST_F(GameSleepTest, TimeScaleZeroReturnsAtOnce)
{
    SetTimeScale(0.0);
    const auto start = Clock::now();
    StopSource source;
    EXPECT_TRUE(GameSleep(source.GetToken(), 60000));
    EXPECT_LT(Clock::now() - start, 1s);
}

TEST_F(GameSleepTest, StopEndsALongSleepPromptly)
{
    SetTimeScale(1.0);
    StopSource source;
    std::thread stopper([&] {
        std::this_thread::sleep_for(50ms);
        source.RequestStop();
    });
    const auto start = Clock::now();
    EXPECT_FALSE(GameSleep(source.GetToken(), 60000));
    EXPECT_LT(Clock::now() - start, 5s);
    stopper.join();
    EXPECT_FALSE(GameSleep(source.GetToken(), 0));  // already stopped: false without sleeping
}

TEST_F(GameSleepTest, SleepLastsItsScaledTime)
{
    SetTimeScale(0.5);
    const auto start = Clock::now();
    StopSource source;
    EXPECT_TRUE(GameSleep(source.GetToken(), 100));
    EXPECT_GE(Clock::now() - start, 50ms);
}

// Waits on the event with a stop requested after 100 ms; returns what Wait returned.
bool WaitWithDeadline(WakeEvent& event)
{
    StopSource source;
    std::thread stopper([&] {
        std::this_thread::sleep_for(100ms);
        source.RequestStop();
    });
    const bool bWoken = event.Wait(source.GetToken());
    stopper.join();
    return bWoken;
}

TEST(WakeEventTest, WakeBeforeTheWaitIsKeptAndOnlyOnce)
{
    WakeEvent event;
    event.Wake();
    event.Wake();
    EXPECT_TRUE(event.IsSignalled());
    StopSource source;
    EXPECT_TRUE(event.Wait(source.GetToken()));
    EXPECT_FALSE(event.IsSignalled());
    EXPECT_FALSE(WaitWithDeadline(event));  // the second wake was not counted
}

TEST(WakeEventTest, WakeFromAnotherThreadEndsTheWait)
{
    WakeEvent event;
    std::thread waker([&] {
        std::this_thread::sleep_for(20ms);
        event.Wake();
    });
    StopSource source;
    EXPECT_TRUE(event.Wait(source.GetToken()));
    waker.join();
}

TEST(WakeEventTest, StopEndsTheWaitWithFalse)
{
    WakeEvent event;
    const auto start = Clock::now();
    EXPECT_FALSE(WaitWithDeadline(event));
    EXPECT_LT(Clock::now() - start, 5s);
}

}  // namespace
