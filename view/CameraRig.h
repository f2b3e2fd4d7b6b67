#pragma once
// What a camera flight moves: references into the application, so view/ never sees app/.
// mutex guards camera, fPitch and fYaw; every writer and reader of them holds it.
#include <mutex>

#include "core/Atomic.h"
#include "view/Camera.h"

struct CameraRig {
    Camera& camera;
    std::mutex& mutex;
    float& fPitch;
    float& fYaw;
    AtomicInt32& bCameraFlight;  // 1 while a flight runs; at most one at a time
    AtomicInt32& nWinner;        // the winner's player number, -1 for none
};
