#pragma once
// A worker thread that its owner can ask to stop and then join. The thread procedure gets a
// stop token and must return soon after a stop is requested (GameSleep and WakeEvent honour it).
#include <functional>
#include <thread>

#include "core/StopSource.h"

class StoppableThread {
public:
    StoppableThread() = default;
    ~StoppableThread();  // requests a stop and joins
    StoppableThread(const StoppableThread&) = delete;
    StoppableThread& operator=(const StoppableThread&) = delete;
    StoppableThread(StoppableThread&&) noexcept = default;
    StoppableThread& operator=(StoppableThread&& other) noexcept;

    // Starts fnProc on a new thread; a thread already running is stopped and joined first.
    void Start(std::function<void(StopToken)> fnProc);
    void RequestStop();
    void Join();
    void StopAndJoin();
    bool IsStarted() const { return m_Thread.joinable(); }

private:
    StopSource m_Source;
    std::thread m_Thread;
};
