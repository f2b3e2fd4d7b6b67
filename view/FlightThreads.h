#pragma once
// Owns the camera-flight threads, so none outlives what it moves. Finished flights are joined
// when the next one starts; StopAll (and the destructor) stops and joins the rest.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "core/StoppableThread.h"
#include "view/CameraRig.h"

class FlightThreads {
public:
    using FlightProc = void (*)(StopToken, const CameraRig&);

    FlightThreads() = default;
    ~FlightThreads() { StopAll(); }
    FlightThreads(const FlightThreads&) = delete;
    FlightThreads& operator=(const FlightThreads&) = delete;

    // Runs fnProc(rig) on a new thread. Called on the main thread only.
    void Start(FlightProc fnProc, const CameraRig& rig);
    void StopAll();
    // Flights started and not yet joined (finished or not).
    size_t GetCount() const { return m_Flights.size(); }
    // True when every flight started has returned.
    bool AllFinished() const;

private:
    struct Flight {
        StoppableThread thread;
        std::atomic<bool> bDone{false};
    };
    void JoinFinished();

    std::vector<std::unique_ptr<Flight>> m_Flights;
};
