#pragma once
// The vertex buffers and textures that RecordingDevice makes. Each counts itself in the log's
// live counters for as long as it exists.
#include <memory>
#include <string>
#include <vector>

#include "platform/null/RecordingDevice.h"

class RecordingVertexBuffer : public VertexBuffer {
public:
    RecordingVertexBuffer(std::shared_ptr<RecordingLog> pLog, uint32_t nBytes, uint32_t nFormat);
    ~RecordingVertexBuffer() override;
    RecordingVertexBuffer(const RecordingVertexBuffer&) = delete;
    RecordingVertexBuffer& operator=(const RecordingVertexBuffer&) = delete;

    // Fails when the range passes the end or the buffer is already locked.
    Status Lock(uint32_t nOffset, uint32_t nSize, uint8_t** ppData, uint32_t nFlags) override;
    Status Unlock() override;
    uint32_t GetSize() const override { return static_cast<uint32_t>(m_aBytes.size()); }

    const std::vector<uint8_t>& Bytes() const { return m_aBytes; }
    uint32_t GetFormat() const { return m_nFormat; }

private:
    std::shared_ptr<RecordingLog> m_pLog;
    std::vector<uint8_t> m_aBytes;
    uint32_t m_nFormat = 0;
    bool m_bLocked = false;
};

class RecordingTexture : public Texture {
public:
    RecordingTexture(std::shared_ptr<RecordingLog> pLog, std::string file, uint32_t nWidth, uint32_t nHeight);
    ~RecordingTexture() override;
    RecordingTexture(const RecordingTexture&) = delete;
    RecordingTexture& operator=(const RecordingTexture&) = delete;

    uint32_t GetWidth() const override { return m_nWidth; }
    uint32_t GetHeight() const override { return m_nHeight; }
    // The name it was made from.
    const std::string& GetFileName() const { return m_File; }

private:
    std::shared_ptr<RecordingLog> m_pLog;
    std::string m_File;
    uint32_t m_nWidth = 0;
    uint32_t m_nHeight = 0;
};
