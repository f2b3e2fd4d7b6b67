/*
 * Keeps vertex buffer bytes in memory behind a Lock and Unlock pair, and counts buffers and
 * textures in the shared log from constructor to destructor. Both calls are recorded with their
 * result, so a test also sees a refused one. Each object shares ownership of the log, which keeps
 * the counters valid when it dies after the device.
 */
#include "platform/null/RecordingDeviceObjects.h"

#include <utility>

RecordingVertexBuffer::RecordingVertexBuffer(std::shared_ptr<RecordingLog> pLog, uint32_t nBytes,
                                             uint32_t nFormat)
    : m_pLog(std::move(pLog)), m_aBytes(nBytes, 0), m_nFormat(nFormat)
{
    ++m_pLog->nLiveVertexBuffers;
}

RecordingVertexBuffer::~RecordingVertexBuffer()
{
    --m_pLog->nLiveVertexBuffers;
}

Status RecordingVertexBuffer::Lock(uint32_t nOffset, uint32_t nSize, uint8_t** ppData, uint32_t nFlags)
{
    const uint64_t nTotal = m_aBytes.size();
    // Size 0 means the rest of the buffer: with 96 bytes, offset 32 gives 64. The comparison keeps
    // the unsigned subtraction from wrapping.
    const uint64_t nLength = nSize != 0 ? nSize : (nOffset <= nTotal ? nTotal - nOffset : 0);
    // Added in 64 bits, because in 32 bits offset 16 plus size 0xFFFFFFF8 would wrap to 8 and
    // pass.
    const bool bFits = nOffset <= nTotal && uint64_t{nOffset} + nLength <= nTotal;
    const Status hr = (!m_bLocked && bFits) ? S_OK : E_FAIL;
    *ppData = Succeeded(hr) ? m_aBytes.data() + nOffset : nullptr;
    // A refused second Lock leaves the first one in force.
    m_bLocked = m_bLocked || Succeeded(hr);
    if (DeviceRecord* p = m_pLog->Add(DeviceCall::LockVertexBuffer)) {
        p->result = hr;
        p->pBuffer = this;
        p->nOffset = nOffset;
        p->nBytes = nSize;
        p->nFlags = nFlags;
    }
    return hr;
}

Status RecordingVertexBuffer::Unlock()
{
    // Read before the flag is cleared, so an Unlock without a Lock is recorded as failed.
    const Status hr = m_bLocked ? S_OK : E_FAIL;
    m_bLocked = false;
    if (DeviceRecord* p = m_pLog->Add(DeviceCall::UnlockVertexBuffer)) {
        p->result = hr;
        p->pBuffer = this;
    }
    return hr;
}

RecordingTexture::RecordingTexture(std::shared_ptr<RecordingLog> pLog, std::string file, uint32_t nWidth,
                                   uint32_t nHeight)
    : m_pLog(std::move(pLog)), m_File(std::move(file)), m_nWidth(nWidth), m_nHeight(nHeight)
{
    ++m_pLog->nLiveTextures;
}

RecordingTexture::~RecordingTexture()
{
    --m_pLog->nLiveTextures;
}
