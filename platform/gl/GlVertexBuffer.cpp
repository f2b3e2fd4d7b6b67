#include "platform/gl/GlVertexBuffer.h"

#include <epoxy/gl.h>

#include <cstring>
#include <utility>

namespace {

uint64_t HashBytes(const std::vector<uint8_t>& aBytes)
{
    uint64_t nHash = 14695981039346656037ull;  // FNV-1a
    for (const uint8_t nByte : aBytes) {
        nHash = (nHash ^ nByte) * 1099511628211ull;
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
    // Storage from the start (zeros), so a buffer drawn before its first unlock reads defined data.
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_aData.size()), m_aData.data(), GL_STATIC_DRAW);
}

GlVertexBuffer::~GlVertexBuffer()
{
    --m_pLife->m_nLiveBuffers;
}

Status GlVertexBuffer::Lock(uint32_t nOffset, uint32_t nSize, uint8_t** ppData, uint32_t)
{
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
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_aData.size()), m_aData.data(), GL_STATIC_DRAW);
    ++m_nVersion;
    m_nHash = HashBytes(m_aData);
    return S_OK;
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
    last.bSame = m_nHash == other.m_nHash && m_aData.size() == other.m_aData.size() &&
                 std::memcmp(m_aData.data(), other.m_aData.data(), m_aData.size()) == 0;
    return last.bSame;
}
