/*
 * Counts each wake before calling the handler, so a handler that reads the count already sees its
 * own wake. The handler runs on the waking thread.
 */
#include "core/FrameWake.h"

#include <atomic>

namespace {
std::atomic<FrameWakeHandler> g_fnHandler{nullptr};
std::atomic<uint64_t> g_nWakes{0};
}  // namespace

void WakeFrameLoop()
{
    g_nWakes.fetch_add(1, std::memory_order_release);
    if (const FrameWakeHandler fnHandler = g_fnHandler.load(std::memory_order_acquire)) {
        fnHandler();
    }
}

void SetFrameWakeHandler(FrameWakeHandler fnHandler)
{
    g_fnHandler.store(fnHandler, std::memory_order_release);
}

uint64_t GetFrameWakeCount()
{
    return g_nWakes.load(std::memory_order_acquire);
}
