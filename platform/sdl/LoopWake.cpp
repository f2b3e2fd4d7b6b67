/*
 * Connects the frame wake to SDL's event queue while a LoopWake exists. PushWakeEvent pushes an
 * event unless one is already pending, then calls the extra callback; Answered clears the pending
 * mark so that the next wake pushes again. The shared state is atomic because wakes come from
 * other threads.
 */
#include "platform/sdl/LoopWake.h"

#include <SDL.h>

#include <atomic>

#include "core/FrameWake.h"

namespace {

// The SDL event a wake pushes, whether one is in the queue already, and the loop's own addition.
std::atomic<uint32_t> g_nWakeEventType{0};
std::atomic<bool> g_bWakeQueued{false};
std::atomic<void (*)()> g_pfnAlso{nullptr};

void PushWakeEvent()
{
    const uint32_t nType = g_nWakeEventType.load();
    // The exchange lets just one of several simultaneous wakes see false and push.
    if (nType != 0 && !g_bWakeQueued.exchange(true)) {
        SDL_Event event{};
        event.type = nType;
        if (SDL_PushEvent(&event) != 1) {
            // Nothing entered the queue, so a mark left set would hold back later wakes.
            g_bWakeQueued.store(false);
        }
    }
    if (void (*pfnAlso)() = g_pfnAlso.load()) {
        pfnAlso();
    }
}

}  // namespace

LoopWake::LoopWake(void (*pfnAlso)())
{
    if (g_nWakeEventType.load() == 0) {
        const uint32_t nType = SDL_RegisterEvents(1);
        // SDL answers -1 when it has no event numbers left; 0 then turns pushing off, while
        // pfnAlso is still called.
        g_nWakeEventType.store(nType == static_cast<uint32_t>(-1) ? 0 : nType);
    }
    g_pfnAlso.store(pfnAlso);
    SetFrameWakeHandler(&PushWakeEvent);
}

LoopWake::~LoopWake()
{
    SetFrameWakeHandler(nullptr);
    g_pfnAlso.store(nullptr);
}

bool LoopWake::IsWake(const SDL_Event& event)
{
    return event.type != 0 && event.type == g_nWakeEventType.load();
}

void LoopWake::Answered()
{
    g_bWakeQueued.store(false);
}
