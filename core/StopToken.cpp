/*
 * Reads the stop flag without a lock, or sleeps on the shared condition variable.
 */
#include "core/StopToken.h"

#include <thread>

#include "core/StopState.h"

bool StopToken::StopRequested() const
{
    return m_pState && m_pState->bStopped.load(std::memory_order_acquire);
}

bool StopToken::WaitFor(std::chrono::microseconds duration) const
{
    if (!m_pState) {
        std::this_thread::sleep_for(duration);
        return true;
    }
    std::unique_lock<std::mutex> lock(m_pState->mutex);
    // The predicate is rechecked after each wake, so spurious wakes don't end it.
    return !m_pState->cv.wait_for(lock, duration, [this] { return StopRequested(); });
}
