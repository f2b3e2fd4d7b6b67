#pragma once
// The game's short effects beside "Bounce", in its format (16-bit mono at kBounceSampleRate). Each
// is scaled to its own peak, so none clips, and ends on silence.
#include <cstdint>
#include <vector>

// A piece lifted off the rack: a soft slide that ends in a light click (about 0.2 s).
std::vector<int16_t> MakeTakeSamples();
// A piece laid down: a short wooden tap (about 0.15 s).
std::vector<int16_t> MakePutDownSamples();
// The human wins: a rising major arpeggio, C E G C (1.2 s).
std::vector<int16_t> MakeWinSamples();
// A computer wins: a falling minor line, G E-flat C (1.3 s).
std::vector<int16_t> MakeLossSamples();
