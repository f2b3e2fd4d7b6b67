#pragma once
// The game's pseudo-random generator: a process-wide linear congruential state that starts at 1
// and is never reseeded. The C library's rand() is a different generator and is never used.
#include <cstdint>

// Returns 0..32767: state = state * 214013 + 2531011 (mod 2^32), result (state >> 16) & 0x7FFF.
int32_t GameRandom();

// Sets the generator's state, so that a test can script the draws that follow.
void SetRandomStateForTests(uint32_t nState);
