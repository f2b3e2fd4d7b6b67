/*
 * Flies the camera's eye in a straight line to a player's board, in small timed steps on a flight
 * thread. A flight first claims the shared flag and gives up if another holds it. The rig's mutex
 * is taken for each step and released during the sleep, so the frame can read the camera in
 * between.
 */
#include "view/CameraFlights.h"

#include "core/GameSleep.h"
#include "view/StartPose.h"

namespace {
constexpr float kTargetHeight = 128.214f;
constexpr float kTargetRadius = 106.58f;
constexpr int kStepMilliseconds = 5;

// Clears the flight flag on every way out, a stop request included.
class FlightClaim {
public:
    // Exchange sets the flag and returns the old value in one step, so of two flights starting
    // together only one sees 0 and owns it.
    explicit FlightClaim(AtomicInt32& bFlight) : m_bFlight(bFlight), m_bOwned(bFlight.Exchange(1) == 0) {}
    ~FlightClaim()
    {
        // A refused claim must leave the flag alone, since it belongs to the flight still running.
        if (m_bOwned) {
            m_bFlight.Store(0);
        }
    }
    FlightClaim(const FlightClaim&) = delete;
    FlightClaim& operator=(const FlightClaim&) = delete;
    bool IsOwned() const { return m_bOwned; }

private:
    AtomicInt32& m_bFlight;
    bool m_bOwned;
};

// Moves the eye by a fixed unit step, fixed from where it starts, until within 1 of the target.
// Returns false when stopped on the way.
bool FlyTo(StopToken stop, const CameraRig& rig, const Vector3& vTarget)
{
    Vector3 vStep;
    {
        std::lock_guard<std::mutex> lock(rig.mutex);
        vStep = Normalize(vTarget - rig.camera.GetEye());
    }
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(rig.mutex);
            // From 10.5 away, ten unit steps leave 0.5 and the flight ends. The step is never
            // aimed again, so arriving relies on nothing else pushing the eye off its line.
            if (Length(vTarget - rig.camera.GetEye()) <= 1.0f) {
                return true;
            }
            rig.camera.MoveEye(vStep);
        }
        if (!GameSleep(stop, kStepMilliseconds)) {
            return false;
        }
    }
}
}  // namespace

Vector3 FlightTarget(int nPlayer)
{
    switch (nPlayer) {
        case 1:
            return {-kTargetRadius, kTargetHeight, 0.0f};
        case 2:
            return {0.0f, kTargetHeight, kTargetRadius};
        case 3:
            return {kTargetRadius, kTargetHeight, 0.0f};
        // Player 0 and any other number end here, including the -1 that means no winner.
        default:
            return {0.0f, kTargetHeight, -kTargetRadius};
    }
}

void SetStartPose(const CameraRig& rig)
{
    rig.camera.Init(StartPose::kEye, StartPose::kLookAt);
    rig.fYaw = StartPose::kYaw;
    rig.fPitch = StartPose::kPitch;
    // The pitch turns the offset Init has just set, and the distance is measured last because the
    // rotation doesn't update it.
    rig.camera.RotateEyeX(StartPose::kPitch);
    rig.camera.UpdateDistance();
}

void FlyHomeThread(StopToken stop, const CameraRig& rig)
{
    const FlightClaim claim(rig.bCameraFlight);
    if (!claim.IsOwned()) {
        return;
    }
    if (!FlyTo(stop, rig, FlightTarget(0))) {
        return;
    }
    // Declared after the claim, the lock is released before the flag clears, so the next flight
    // can start only once the pose is restored.
    std::lock_guard<std::mutex> lock(rig.mutex);
    SetStartPose(rig);
}

void FlyToWinnerThread(StopToken stop, const CameraRig& rig)
{
    const FlightClaim claim(rig.bCameraFlight);
    if (!claim.IsOwned()) {
        return;
    }
    FlyTo(stop, rig, FlightTarget(rig.nWinner.Load()));
}
