/*
 * Turns a requested pause into a wait that a stop can end: wake the frame loop, check for a stop,
 * report the unscaled pause, then wait the scaled time. The scale and the recorder are
 * process-wide.
 */
#include "core/GameSleep.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "core/FrameWake.h"

namespace {
std::atomic<double> g_dTimeScale{1.0};
std::mutex g_RecorderMutex;
std::function<void(int32_t)> g_fnRecorder;
std::atomic<bool> g_bRecording{false};

void Record(int32_t nMilliseconds)
{
    // The flag spares pauses without a recorder the mutex.
    if (!g_bRecording.load(std::memory_order_acquire)) {
        return;
    }
    std::lock_guard<std::mutex> lock(g_RecorderMutex);
    if (g_fnRecorder) {
        // Runs with the mutex held, so the recorder must not call GameSleep or replace itself.
        g_fnRecorder(nMilliseconds);
    }
}
}  // namespace

void SetSleepRecorderForTests(std::function<void(int32_t)> fnRecorder)
{
    std::lock_guard<std::mutex> lock(g_RecorderMutex);
    g_fnRecorder = std::move(fnRecorder);
    g_bRecording.store(static_cast<bool>(g_fnRecorder), std::memory_order_release);
}

void SetTimeScale(double dScale)
{
    g_dTimeScale.store(dScale < 0.0 ? 0.0 : dScale);
}
double GetTimeScale()
{
    return g_dTimeScale.load();
}

bool GameSleep(const StopToken& stop, int32_t nMilliseconds)
{
    WakeFrameLoop();  // whatever the worker changed before its pause is shown during it
    if (stop.StopRequested()) {
        return false;
    }
    Record(nMilliseconds);
    // For example, 250 ms at scale 0.5 waits 125000 microseconds.
    const double dMicros = static_cast<double>(nMilliseconds) * 1000.0 * g_dTimeScale.load();
    if (dMicros <= 0.0) {
        std::this_thread::yield();
        return !stop.StopRequested();
    }
    return stop.WaitFor(std::chrono::microseconds(static_cast<int64_t>(dMicros)));
}
