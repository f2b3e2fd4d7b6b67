/*
 * Registers the object in the token's shared state, or runs its function at once when the stop has
 * already come; destruction unregisters it.
 */
#include "core/StopCallback.h"

#include <algorithm>

#include "core/StopState.h"

StopCallback::StopCallback(const StopToken& token, std::function<void()> fnOnStop)
    : m_pState(token.m_pState), m_fnOnStop(std::move(fnOnStop))
{
    if (!m_pState) {
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(m_pState->mutex);
        if (!m_pState->bStopped.load(std::memory_order_acquire)) {
            m_pState->apCallbacks.push_back(this);
            return;
        }
    }
    // Runs on the constructing thread, after the mutex is released.
    Run();
}

StopCallback::~StopCallback()
{
    if (!m_pState) {
        return;
    }
    // RequestStop holds the mutex while it runs the callbacks: taking it here waits for ours.
    const std::lock_guard<std::mutex> lock(m_pState->mutex);
    auto& apCallbacks = m_pState->apCallbacks;
    // Removes nothing when the callback was never registered.
    apCallbacks.erase(std::remove(apCallbacks.begin(), apCallbacks.end(), this), apCallbacks.end());
}
