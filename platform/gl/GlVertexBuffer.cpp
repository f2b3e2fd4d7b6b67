/*
 * Keeps vertex bytes in CPU memory and sends them to GL on request. Lock gives a pointer into the
 * bytes, and Unlock ends the write: it raises the version, hashes the bytes again and marks the GL
 * copy stale, while the transfer itself waits for Upload. SameContentAs and Bounds store the
 * version with their last answer and reuse it until a successful Unlock changes that number.
 */
#include "platform/gl/GlVertexBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/gl/GlApi.h"

namespace {

// FNV-1a over 8 bytes at a step (the tail byte by byte): equal bytes give equal hashes, which is
// all a comparison needs before its byte compare, at an eighth of the steps.
uint64_t HashBytes(const std::vector<uint8_t>& aBytes)
{
    uint64_t nHash = 14695981039346656037ull;
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= aBytes.size(); i += sizeof(uint64_t)) {
        uint64_t nWord = 0;
        std::memcpy(&nWord, aBytes.data() + i, sizeof(nWord));
        nHash = (nHash ^ nWord) * 1099511628211ull;
    }
    for (; i < aBytes.size(); ++i) {
        nHash = (nHash ^ aBytes[i]) * 1099511628211ull;
    }
    return nHash;
}

}  // namespace

GlVertexBuffer::GlVertexBuffer(uint32_t nBytes, std::shared_ptr<GlContextLife> pLife)
    : m_pLife(std::move(pLife)),
      m_Buffer(GlObjectKind::Buffer, m_pLife),
      m_aData(nBytes, 0),
      m_nSerial(m_pLife->NextSerial())
{
    ++m_pLife->m_nLiveBuffers;
    m_nHash = HashBytes(m_aData);
}

GlVertexBuffer::~GlVertexBuffer()
{
    --m_pLife->m_nLiveBuffers;
}

Status GlVertexBuffer::Lock(uint32_t nOffset, uint32_t nSize, uint8_t** ppData, uint32_t)
{
    // A size of 0 means the rest of the buffer: offset 40 of 100 gives an end of 100. The sum is
    // made in 64 bits so that a large offset plus size cannot wrap round and pass the check below.
    const uint64_t nEnd =
        static_cast<uint64_t>(nOffset) + (nSize == 0 ? GetSize() - uint64_t{nOffset} : nSize);
    if (ppData == nullptr || m_bLocked || nOffset > GetSize() || nEnd > GetSize()) {
        return E_FAIL;
    }
    m_bLocked = true;
    *ppData = m_aData.data() + nOffset;
    return S_OK;
}

Status GlVertexBuffer::Unlock()
{
    if (!m_bLocked) {
        return E_FAIL;
    }
    m_bLocked = false;
    if (!m_pLife->IsAlive()) {
        return E_FAIL;
    }
    ++m_nVersion;
    m_nHash = HashBytes(m_aData);
    m_bStale = true;
    return S_OK;
}

void GlVertexBuffer::Upload()
{
    if (!m_bStale || !m_pLife->IsAlive()) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_aData.size()), m_aData.data(), GL_STATIC_DRAW);
    m_bStale = false;
}

bool GlVertexBuffer::SameContentAs(const GlVertexBuffer& other)
{
    Comparison& last = m_LastComparison;
    if (last.nOtherSerial == other.m_nSerial && last.nOtherVersion == other.m_nVersion &&
        last.nVersion == m_nVersion) {
        return last.bSame;
    }
    last.nOtherSerial = other.m_nSerial;
    last.nOtherVersion = other.m_nVersion;
    last.nVersion = m_nVersion;
    // Unequal hashes settle it without reading the bytes. Equal ones may be a collision, so the
    // bytes decide, and the size test keeps memcmp inside both buffers.
    last.bSame = m_nHash == other.m_nHash && m_aData.size() == other.m_aData.size() &&
                 std::memcmp(m_aData.data(), other.m_aData.data(), m_aData.size()) == 0;
    return last.bSame;
}

// The box's centre and half diagonal: loose, but an order of drawing needs no more.
const float* GlVertexBuffer::Bounds(uint32_t nStride)
{
    if (nStride == m_nBoundsStride && m_nVersion == m_nBoundsVersion) {
        return m_afBounds;
    }
    m_nBoundsStride = nStride;
    m_nBoundsVersion = m_nVersion;
    float afLow[3] = {0.0f, 0.0f, 0.0f};
    float afHigh[3] = {0.0f, 0.0f, 0.0f};
    constexpr size_t kPosition = 3 * sizeof(float);
    // A stride under 12 bytes has no room for a position and leaves the box at zero; the same test
    // stops a stride of 0 from looping for ever.
    for (size_t nAt = 0; nStride >= kPosition && nAt + kPosition <= m_aData.size(); nAt += nStride) {
        float afPoint[3];
        std::memcpy(afPoint, m_aData.data() + nAt, sizeof(afPoint));
        for (int i = 0; i < 3; ++i) {
            // The first vertex sets the box, otherwise the zeros above would pull the origin into
            // it.
            afLow[i] = nAt == 0 ? afPoint[i] : std::min(afLow[i], afPoint[i]);
            afHigh[i] = nAt == 0 ? afPoint[i] : std::max(afHigh[i], afPoint[i]);
        }
    }
    // Sums the squares of the half sides: corners (0, 0, 0) and (2, 4, 4) give the centre (1, 2,
    // 2) and 1 + 4 + 4 = 9, so a radius of 3.
    float fSquares = 0.0f;
    for (int i = 0; i < 3; ++i) {
        m_afBounds[i] = (afLow[i] + afHigh[i]) / 2.0f;
        fSquares += (afHigh[i] - afLow[i]) * (afHigh[i] - afLow[i]) / 4.0f;
    }
    m_afBounds[3] = std::sqrt(fSquares);
    return m_afBounds;
}
