#pragma once
// The millisecond part (0..999) of the current time of day, behind a seam that tests can set.
#include <cstdint>
#include <functional>

int32_t ClockMilliseconds();

// Replaces the clock; an empty function restores the real one.
void SetClockForTests(std::function<int32_t()> fnClock);

// Milliseconds on the steady clock, for what the player sees last for a while.
double SteadyMilliseconds();
