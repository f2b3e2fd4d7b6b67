#pragma once
// Reads an unsigned little-endian number of nBytes (1 to 4) bytes, as a WAVE header holds them.
#include <cstdint>

inline uint32_t Le(const uint8_t* p, int nBytes)
{
    uint32_t n = 0;
    for (int i = nBytes - 1; i >= 0; --i) {
        n = (n << 8) | p[i];
    }
    return n;
}
