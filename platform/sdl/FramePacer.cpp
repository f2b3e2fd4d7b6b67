#include "platform/sdl/FramePacer.h"

#include <thread>

void FramePacer::Start(int32_t nRefreshRate, bool bSwapIntervalSet)
{
    m_Period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / nRefreshRate));
    m_Mode = bSwapIntervalSet ? Mode::Measuring : Mode::Sleep;
    m_NextTick = Clock::now() + m_Period;
    m_bLastPresented = false;
    m_nSamples = 0;
    m_Measured = Clock::duration::zero();
}

void FramePacer::EndFrame(bool bPresented)
{
    const Clock::time_point now = Clock::now();
    if (bPresented && m_Mode == Mode::Measuring) {
        Measure(now);
    }
    m_bLastPresented = bPresented;
    if (bPresented && m_Mode != Mode::Sleep) {
        m_LastPresent = now;
        m_NextTick = now + m_Period;  // the swap waited for the refresh
        return;
    }
    SleepToNextTick();
}

// Time between presents that follow each other: with a blocking swap it is a refresh period.
void FramePacer::Measure(Clock::time_point now)
{
    if (m_bLastPresented) {
        m_Measured += now - m_LastPresent;
        ++m_nSamples;
    }
    if (m_nSamples == kSamples) {
        m_Mode = m_Measured >= m_Period * kSamples * 7 / 10 ? Mode::VerticalSync : Mode::Sleep;
    }
}

void FramePacer::SleepToNextTick()
{
    if (Clock::now() < m_NextTick) {
        std::this_thread::sleep_until(m_NextTick);
    }
    // A late frame starts the count afresh instead of rushing to catch up.
    const Clock::time_point now = Clock::now();
    m_NextTick = m_NextTick + m_Period > now ? m_NextTick + m_Period : now + m_Period;
}
