/*
 * Runs each flight on its own thread and keeps it in a list until it is joined. A flight's done
 * flag tells the main thread which joins won't have to wait for a flight in progress.
 */
#include "view/FlightThreads.h"

#include <algorithm>

void FlightThreads::Start(FlightProc fnProc, const CameraRig& rig)
{
    JoinFinished();
    auto pFlight = std::make_unique<Flight>();
    Flight* pRaw = pFlight.get();
    // The rig is copied, but its references must outlive the thread. pRaw stays valid because
    // moving the unique_ptr doesn't move the Flight.
    pRaw->thread.Start([fnProc, rig, pRaw](StopToken stop) {
        fnProc(stop, rig);
        pRaw->bDone.store(true, std::memory_order_release);
    });
    m_Flights.push_back(std::move(pFlight));
}

void FlightThreads::StopAll()
{
    // All flights are asked to stop before the first join, so they wind down together.
    for (auto& pFlight : m_Flights) {
        pFlight->thread.RequestStop();
    }
    for (auto& pFlight : m_Flights) {
        pFlight->thread.Join();
    }
    m_Flights.clear();
}

void FlightThreads::JoinFinished()
{
    std::erase_if(m_Flights, [](const std::unique_ptr<Flight>& pFlight) {
        if (!pFlight->bDone.load(std::memory_order_acquire)) {
            return false;
        }
        pFlight->thread.Join();
        return true;
    });
}

bool FlightThreads::AllFinished() const
{
    return std::all_of(m_Flights.begin(), m_Flights.end(), [](const std::unique_ptr<Flight>& pFlight) {
        return pFlight->bDone.load(std::memory_order_acquire);
    });
}
