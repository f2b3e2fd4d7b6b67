#pragma once
// The header the game's sounds carry: RIFF WAVE, PCM, mono, 11025 Hz, 16 bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Reads an unsigned little-endian number of nBytes (1 to 4) bytes, as a WAVE header holds them.
inline uint32_t Le(const uint8_t* p, int nBytes)
{
    uint32_t n = 0;
    for (int i = nBytes - 1; i >= 0; --i) {
        n = (n << 8) | p[i];
    }
    return n;
}

// Checks the 44-byte header of a sound of nSize bytes field by field.
inline void ExpectGameWaveHeader(const uint8_t* d, uint32_t nSize)
{
    ASSERT_GE(nSize, 44u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d), 4), "RIFF");
    EXPECT_EQ(Le(d + 4, 4), nSize - 8);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d + 8), 8), "WAVEfmt ");
    EXPECT_EQ(Le(d + 16, 4), 16u);     // format chunk size
    EXPECT_EQ(Le(d + 20, 2), 1u);      // PCM
    EXPECT_EQ(Le(d + 22, 2), 1u);      // channels
    EXPECT_EQ(Le(d + 24, 4), 11025u);  // samples a second
    EXPECT_EQ(Le(d + 28, 4), 22050u);  // bytes a second
    EXPECT_EQ(Le(d + 32, 2), 2u);      // block align
    EXPECT_EQ(Le(d + 34, 2), 16u);     // bits a sample
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d + 36), 4), "data");
}
