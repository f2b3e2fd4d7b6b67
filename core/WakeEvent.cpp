#include "core/WakeEvent.h"

#include "core/FrameWake.h"

void WakeEvent::Wake()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bSignalled = true;
    }
    m_Cv.notify_all();
}

bool WakeEvent::Wait(std::stop_token stop)
{
    WakeFrameLoop();  // a worker that waits has finished its changes for now: show them
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (!m_Cv.wait(lock, stop, [this] { return m_bSignalled; })) {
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
