#pragma once
// One frame per display refresh, never a busy loop. Vertical sync paces the frames that are
// presented only where the driver both accepts the swap interval and really blocks in the swap
// (measured over the first presented frames); otherwise, and for every frame that presents
// nothing, the loop sleeps to the next tick of the refresh rate.
#include <chrono>
#include <cstdint>

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // At start and after every change of device or mode.
    void Start(int32_t nRefreshRate, bool bSwapIntervalSet);
    // At the end of each frame, after the swap if there was one; sleeps as long as needed.
    void EndFrame(bool bPresented);

    Clock::duration GetPeriod() const { return m_Period; }

private:
    enum class Mode { Measuring, VerticalSync, Sleep };
    void SleepToNextTick();
    void Measure(Clock::time_point now);

    static constexpr int32_t kSamples = 8;

    Mode m_Mode = Mode::Sleep;
    Clock::duration m_Period = std::chrono::microseconds(16667);
    Clock::time_point m_NextTick{};
    Clock::time_point m_LastPresent{};
    bool m_bLastPresented = false;
    int32_t m_nSamples = 0;
    Clock::duration m_Measured{};
};
