#include "platform/gl/GlVertexBuffer.h"

#include <epoxy/gl.h>

#include <utility>

GlVertexBuffer::GlVertexBuffer(uint32_t nBytes, std::shared_ptr<GlContextLife> pLife)
    : m_pLife(std::move(pLife)),
      m_Buffer(GlObjectKind::Buffer, m_pLife),
      m_aData(nBytes, 0),
      m_nSerial(m_pLife->NextSerial())
{
    ++m_pLife->m_nLiveBuffers;
    // Storage from the start (zeros), so a buffer drawn before its first unlock reads defined data.
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_aData.size()), m_aData.data(), GL_STATIC_DRAW);
}

GlVertexBuffer::~GlVertexBuffer() { --m_pLife->m_nLiveBuffers; }

Status GlVertexBuffer::Lock(uint32_t nOffset, uint32_t nSize, uint8_t** ppData, uint32_t)
{
    const uint64_t nEnd = static_cast<uint64_t>(nOffset) + (nSize == 0 ? GetSize() - uint64_t{nOffset} : nSize);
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
    return S_OK;
}
