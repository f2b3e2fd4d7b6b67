#pragma once
// A vertex buffer with a CPU copy: Lock hands out the copy, Unlock uploads it whole and bumps the
// version, so a recorded frame that drew the old contents no longer matches.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Device.h"
#include "platform/gl/GlHandle.h"

class GlVertexBuffer final : public VertexBuffer, public std::enable_shared_from_this<GlVertexBuffer> {
public:
    GlVertexBuffer(uint32_t nBytes, std::shared_ptr<GlContextLife> pLife);
    ~GlVertexBuffer() override;
    GlVertexBuffer(const GlVertexBuffer&) = delete;
    GlVertexBuffer& operator=(const GlVertexBuffer&) = delete;

    Status Lock(uint32_t nOffset, uint32_t nSize, uint8_t** ppData, uint32_t nFlags) override;
    Status Unlock() override;
    uint32_t GetSize() const override { return static_cast<uint32_t>(m_aData.size()); }

    uint32_t Name() const { return m_Buffer.Name(); }
    uint32_t Serial() const { return m_nSerial; }
    uint32_t Version() const { return m_nVersion; }
    const GlContextLife* Life() const { return m_pLife.get(); }
    // Hands the bytes to GL if they changed since: called for the buffer a draw binds. The copies
    // of a mesh draw another buffer's vertices, so their own bytes never reach GL at all; a buffer
    // drawn before its first unlock draws its zeros.
    void Upload();
    // Whether both hold the same bytes now. The answer for the last buffer asked about is kept
    // until either changes, so a frame of many copies of one mesh compares each pair once.
    bool SameContentAs(const GlVertexBuffer& other);
    // A sphere around the positions (the first three floats of every nStride bytes): centre x, y,
    // z and radius, kept until the bytes or the stride change.
    const float* Bounds(uint32_t nStride);

private:
    std::shared_ptr<GlContextLife> m_pLife;
    GlHandle m_Buffer;
    std::vector<uint8_t> m_aData;
    uint32_t m_nSerial = 0;
    uint32_t m_nVersion = 0;
    bool m_bLocked = false;
    bool m_bStale = true;  // GL does not hold m_aData yet
    uint64_t m_nHash = 0;  // of m_aData as last uploaded
    struct Comparison {
        uint32_t nOtherSerial = 0;
        uint32_t nOtherVersion = 0;
        uint32_t nVersion = 0;
        bool bSame = false;
    } m_LastComparison;
    float m_afBounds[4] = {};
    uint32_t m_nBoundsStride = 0;
    uint32_t m_nBoundsVersion = 0;
};
