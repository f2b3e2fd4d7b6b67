#pragma once
// A RIFF WAVE file of 16-bit mono PCM.
#include <cstdint>
#include <string>
#include <vector>

// The whole file: the 44-byte header and the samples, little-endian.
std::vector<uint8_t> MakeWave(const std::vector<int16_t>& aSamples, uint32_t nSampleRate);
bool WriteWave(const std::vector<int16_t>& aSamples, uint32_t nSampleRate, const std::string& sPath);
