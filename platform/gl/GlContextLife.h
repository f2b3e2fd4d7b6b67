#pragma once
// What every GL object of one context shares: whether the context still exists, the serial numbers
// that tell objects apart in a recorded frame, and the counts of live buffers and textures.
// Used on the thread that owns the context only.
#include <cstddef>
#include <cstdint>

class GlContextLife {
public:
    bool IsAlive() const { return m_bAlive; }
    // The context is about to go: from now on no object deletes its GL name.
    void Lose() { m_bAlive = false; }
    // Never 0 and never reused, unlike GL names.
    uint32_t NextSerial() { return ++m_nLastSerial; }

    size_t m_nLiveBuffers = 0;
    size_t m_nLiveTextures = 0;

private:
    bool m_bAlive = true;
    uint32_t m_nLastSerial = 0;
};
