#pragma once
// Lets the frame loop sleep while nothing moves. Whatever changes something visible away from the
// frame loop (a worker thread's move) calls WakeFrameLoop afterwards; the loop's platform installs
// the handler that ends its wait. The game's sleeps, waits and thread ends call it themselves, since
// every worker's change is followed by one of them. Safe from any thread.
#include <cstdint>

using FrameWakeHandler = void (*)();

void WakeFrameLoop();
// Installs the handler (nullptr: none). Called by the loop's owner at start and at shut-down.
void SetFrameWakeHandler(FrameWakeHandler fnHandler);
// How many wakes there have been, handler or not.
uint64_t GetFrameWakeCount();
