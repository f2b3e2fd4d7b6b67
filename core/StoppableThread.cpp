#include "core/StoppableThread.h"

#include "core/FrameWake.h"

StoppableThread::~StoppableThread()
{
    StopAndJoin();
}

StoppableThread& StoppableThread::operator=(StoppableThread&& other) noexcept
{
    if (this != &other) {
        StopAndJoin();
        m_Thread = std::move(other.m_Thread);
    }
    return *this;
}

void StoppableThread::Start(std::function<void(std::stop_token)> fnProc)
{
    StopAndJoin();
    m_Thread = std::jthread([fn = std::move(fnProc)](std::stop_token stop) {
        fn(stop);
        WakeFrameLoop();  // its last change is shown
    });
}

void StoppableThread::RequestStop()
{
    if (m_Thread.joinable()) {
        m_Thread.request_stop();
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
