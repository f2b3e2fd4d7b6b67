#pragma once
// The one sleep of the game. Every pause of every worker thread goes through it, so that a stop
// request ends the pause at once and tests can run the real sequence at a time scale of 0.
#include <cstdint>
#include <functional>

#include "core/StopToken.h"

// Sleeps nMilliseconds times the time scale. Returns false (at once) when a stop is requested.
bool GameSleep(const StopToken& stop, int32_t nMilliseconds);

// Process-wide factor for every pause (1 = real time, 0 = no waiting).
void SetTimeScale(double dScale);
double GetTimeScale();

// Calls fnRecorder with every requested pause (before the time scale), from whichever thread
// asks; an empty function stops the recording. For tests of the game's timing.
void SetSleepRecorderForTests(std::function<void(int32_t)> fnRecorder);
