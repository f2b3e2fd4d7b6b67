#include "core/WakeEvent.h"

#include "core/FrameWake.h"
#include "core/StopCallback.h"

void WakeEvent::Wake()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bSignalled = true;
    }
    m_Cv.notify_all();
}

bool WakeEvent::Wait(const StopToken& stop)
{
    WakeFrameLoop();  // a worker that waits has finished its changes for now: show them
    // Made before the lock, so that it goes after it: its destructor waits for a stop under way,
    // which takes m_Mutex to wake this wait.
    const StopCallback onStop(stop, [this] {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        m_Cv.notify_all();
    });
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Cv.wait(lock, [this, &stop] { return m_bSignalled || stop.StopRequested(); });
    if (!m_bSignalled) {
        return false;
    }
    m_bSignalled = false;
    return true;
}

bool WakeEvent::IsSignalled() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bSignalled;
}
