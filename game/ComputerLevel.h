#pragma once
// How a computer player chooses its put-down. Classic orders its board and gives up the highest
// slot; Strong asks the BoardEvaluator, knowing only its own board and the pieces put down so far.
#include <cstdint>

enum class ComputerLevel : int32_t { Classic = 0, Strong = 1 };

// The level every computer board made from now on gets (the human's board is never a computer's).
// The boards of a running game keep theirs, so a change takes effect at the next new game.
// Safe to call from any thread; Classic until set.
void SetComputerLevel(ComputerLevel level);
ComputerLevel GetComputerLevel();

// "Classic" or "Strong".
const char* ComputerLevelName(ComputerLevel level);
