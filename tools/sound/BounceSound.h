#pragma once
// The "Bounce" effect: a ball dropped on the table, bouncing lower and quicker until it rests.
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint32_t kBounceSampleRate = 11025;
constexpr size_t kBounceSamples = 6712;  // 13424 bytes of 16-bit mono

std::vector<int16_t> MakeBounceSamples();
