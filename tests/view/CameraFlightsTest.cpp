/*
 * Runs the camera flights to a winner's board and back home against a rig made of a camera, a
 * mutex, two angles, a flight flag and a winner number. Most tests call the flight function
 * directly on the test's own thread, while two start it through FlightThreads to check stopping
 * and contention. The flag is the shared gate: a flight that finds it set does nothing, and it
 * reads 0 again once a flight has ended or been stopped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/GameSleep.h"
#include "tests/support/SleepRecorder.h"
#include "view/CameraFlights.h"
#include "view/FlightThreads.h"

namespace {
// The application's side of a flight: a camera at the start pose and the shared values.
struct RigFixture : ::testing::Test {
    Camera camera;
    std::mutex mutex;
    float fPitch = 0.0f;
    float fYaw = 0.0f;
    AtomicInt32 bFlight = 0;
    AtomicInt32 nWinner = -1;
    // Declared last because members are initialised in order and the rig is built from all of
    // those above.
    CameraRig rig{camera, mutex, fPitch, fYaw, bFlight, nWinner};

    void SetUp() override
    {
        SetTimeScale(0.0);
        SetStartPose(rig);
    }
    // The time scale outlives the fixture, so it is put back for the tests that follow.
    void TearDown() override { SetTimeScale(1.0); }
};
}  // namespace

TEST_F(RigFixture, ToWinnerEndsWithinOneUnitOfEachBoardAndKeepsTheAngles)
{
    struct Case {
        int nPlayer;
        Vector3 vTarget;
    };
    // Each target is the start pose turned round the table: height 101 + 110 * sin 0.25 = 128.214,
    // distance out 110 * cos 0.25 = 106.58. The eye is not reset between cases, so player 0 comes
    // last: its target is where the camera starts, and going first it would leave nothing to fly.
    for (const Case& c : {Case{1, {-106.58f, 128.214f, 0.0f}}, Case{2, {0.0f, 128.214f, 106.58f}},
                          Case{3, {106.58f, 128.214f, 0.0f}}, Case{0, {0.0f, 128.214f, -106.58f}}}) {
        const int nPlayer = c.nPlayer;
        fPitch = -0.7f;
        fYaw = 0.2f;
        nWinner = nPlayer;
        FlyToWinnerThread(StopToken{}, rig);
        EXPECT_EQ(FlightTarget(nPlayer), c.vTarget) << nPlayer;
        EXPECT_LE(Length(c.vTarget - camera.GetEye()), 1.0f) << nPlayer;
        EXPECT_EQ(camera.GetLookAt(), (Vector3{0.0f, 101.0f, 0.0f}));
        EXPECT_EQ(fPitch, -0.7f);
        EXPECT_EQ(fYaw, 0.2f);
        EXPECT_EQ(bFlight.Load(), 0);
    }
}

TEST_F(RigFixture, HomeFromAWinnerRestoresTheStartPose)
{
    nWinner = 2;
    FlyToWinnerThread(StopToken{}, rig);
    // Angles other than the home values, so the flight has to overwrite both.
    fPitch = -1.2f;
    fYaw = 0.3f;
    FlyHomeThread(StopToken{}, rig);
    Camera expected({0.0f, 101.0f, -110.0f}, {0.0f, 101.0f, 0.0f});
    expected.RotateEyeX(-0.25f);
    EXPECT_EQ(camera.GetEye(), expected.GetEye());
    EXPECT_EQ(camera.m_vEyeOffset, expected.m_vEyeOffset);
    EXPECT_NEAR(camera.GetDistance(), 110.0f, 1e-4f);
    EXPECT_EQ(fPitch, -0.25f);
    EXPECT_EQ(fYaw, 0.0f);
    EXPECT_EQ(bFlight.Load(), 0);
}

TEST_F(RigFixture, AFlightThatFindsAnotherRunningLeavesEverythingAlone)
{
    nWinner = 1;
    bFlight = 1;
    const Vector3 vBefore = camera.GetEye();
    FlyToWinnerThread(StopToken{}, rig);
    FlyHomeThread(StopToken{}, rig);
    EXPECT_EQ(camera.GetEye(), vBefore);
    EXPECT_EQ(bFlight.Load(), 1);  // still the other flight's
}

TEST_F(RigFixture, AStopEndsAFlightBetweenStepsAndFreesTheFlag)
{
    SetTimeScale(1.0);  // 5 ms a step: the flight to board 2 takes over a second
    nWinner = 2;
    FlightThreads flights;
    flights.Start(&FlyToWinnerThread, rig);
    // Wait until the flight has claimed the flag; if the stop came before that, a flag of 0
    // afterwards would prove nothing.
    while (bFlight.Load() == 0) {
        std::this_thread::yield();
    }
    const auto start = std::chrono::steady_clock::now();
    flights.StopAll();
    // A full flight needs about 213 steps of 5 ms, over a second, so 500 ms is met only if the
    // stop cuts it short.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(bFlight.Load(), 0);
    EXPECT_EQ(flights.GetCount(), 0u);
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_GT(Length(FlightTarget(2) - camera.GetEye()), 1.0f);
}

TEST_F(RigFixture, ConcurrentFlightsRunOneAtATime)
{
    nWinner = 3;
    FlightThreads flights;
    for (int i = 0; i < 4; ++i) {
        flights.Start(i % 2 == 0 ? &FlyToWinnerThread : &FlyHomeThread, rig);
    }
    // The deadline turns a flight that never finishes into a failed assertion instead of an
    // endless loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!flights.AllFinished() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    ASSERT_TRUE(flights.AllFinished());
    flights.StopAll();
    EXPECT_EQ(bFlight.Load(), 0);
    // Whichever flight won, the eye ended at one of the two targets.
    std::lock_guard<std::mutex> lock(mutex);
    const Vector3 vEye = camera.GetEye();
    EXPECT_TRUE(Length(FlightTarget(3) - vEye) <= 1.0f || Length(FlightTarget(0) - vEye) <= 1.0f);
}

TEST_F(RigFixture, AFlightStepsEveryFiveMilliseconds)
{
    nWinner = 2;
    SleepRecorder recorder;
    FlyToWinnerThread(StopToken{}, rig);
    ASSERT_EQ(recorder.ByThread().size(), 1u);
    const std::vector<int32_t> anPauses = recorder.ByThread()[0];
    EXPECT_GT(anPauses.size(), 100u);  // 213 units at a unit a step
    EXPECT_EQ(std::count(anPauses.begin(), anPauses.end(), 5), static_cast<ptrdiff_t>(anPauses.size()));
}
