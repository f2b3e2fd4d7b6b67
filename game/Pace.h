#pragma once
// How quickly the game moves, as the player chose it. The main thread sets it; the dealing and
// turn threads read it at each pause they make, so a change takes effect at the next pause.
#include <cstdint>

enum class Pace : int32_t {
    Normal,   // the game's own pauses
    Relaxed,  // a computer waits longer after its put-down, so the player can see it
    Quick,    // the human's pause after a take is shorter and the deal runs twice as fast
};

void SetPace(Pace pace);
Pace GetPace();

// The pauses as the current pace makes them, from the game's own length in milliseconds.
int32_t ComputerPutDownPause(int32_t nMilliseconds);
int32_t HumanTakePause(int32_t nMilliseconds);
int32_t DealingPause(int32_t nMilliseconds);
