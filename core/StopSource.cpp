/*
 * Sets the shared flag, then wakes sleepers and runs callbacks, all under the state's mutex, so no
 * WaitFor can check the flag and miss the notify.
 */
#include "core/StopSource.h"

#include "core/StopCallback.h"
#include "core/StopState.h"

StopSource::StopSource() : m_pState(std::make_shared<StopState>()) {}

bool StopSource::RequestStop()
{
    if (!m_pState) {
        return false;  // moved from
    }
    const std::lock_guard<std::mutex> lock(m_pState->mutex);
    // Of several requests, just the one that flips the flag goes on.
    if (m_pState->bStopped.exchange(true, std::memory_order_acq_rel)) {
        return false;
    }
    m_pState->cv.notify_all();
    for (StopCallback* pCallback : m_pState->apCallbacks) {
        pCallback->Run();
    }
    m_pState->apCallbacks.clear();
    return true;
}

bool StopSource::StopRequested() const
{
    return m_pState && m_pState->bStopped.load(std::memory_order_acquire);
}
