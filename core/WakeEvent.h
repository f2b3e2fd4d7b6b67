#pragma once
// A wake object that remembers at most one wake: Wake() signals it, Wait() consumes it. A wake
// that comes before the wait is kept, not lost. Waiting ends early when a stop is requested.
#include <condition_variable>
#include <mutex>

#include "core/StopToken.h"

class WakeEvent {
public:
    void Wake();
    // Returns true when a wake was consumed, false when the stop was requested first.
    bool Wait(const StopToken& stop);
    bool IsSignalled() const;

private:
    mutable std::mutex m_Mutex;
    std::condition_variable m_Cv;
    bool m_bSignalled = false;
};
