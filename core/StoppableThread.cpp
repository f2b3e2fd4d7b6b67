/*
 * Ties a std::thread to a stop source: each way of replacing or dropping the worker first requests
 * a stop, then joins.
 */
#include "core/StoppableThread.h"

#include "core/FrameWake.h"

StoppableThread::~StoppableThread()
{
    StopAndJoin();
    // Still joinable here when Join skipped the worker's own thread; destroying a joinable
    // std::thread would terminate the program.
    if (m_Thread.joinable()) {
        m_Thread.detach();  // a thread that drops its own handle ends by itself
    }
}

StoppableThread& StoppableThread::operator=(StoppableThread&& other) noexcept
{
    if (this != &other) {
        StopAndJoin();
        m_Source = std::move(other.m_Source);
        m_Thread = std::move(other.m_Thread);
    }
    return *this;
}

void StoppableThread::Start(std::function<void(StopToken)> fnProc)
{
    StopAndJoin();
    // A stopped state stays stopped, so the new worker needs a fresh one.
    m_Source = StopSource();
    m_Thread = std::thread([fn = std::move(fnProc), stop = m_Source.GetToken()] {
        fn(stop);
        WakeFrameLoop();  // its last change is shown
    });
}

void StoppableThread::RequestStop()
{
    if (m_Thread.joinable()) {
        m_Source.RequestStop();
    }
}

void StoppableThread::Join()
{
    if (m_Thread.joinable() && m_Thread.get_id() != std::this_thread::get_id()) {
        m_Thread.join();
    }
}

void StoppableThread::StopAndJoin()
{
    RequestStop();
    Join();
}
