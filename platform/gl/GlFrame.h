#pragma once
// One frame's command list: the records as flat bytes, and references that keep the buffers,
// textures and glyph atlases it names alive until the list is replaced.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

class GlFrame {
public:
    template <typename T>
    void Append(const T& record)
    {
        AppendBytes(&record, sizeof(T));
    }
    void AppendBytes(const void* pData, size_t nBytes);
    void Keep(std::shared_ptr<const void> pObject);
    void Reset();

    bool IsEmpty() const { return m_aBytes.empty(); }
    bool SameAs(const GlFrame& other) const { return m_aBytes == other.m_aBytes; }
    const std::vector<uint8_t>& Bytes() const { return m_aBytes; }

private:
    std::vector<uint8_t> m_aBytes;
    std::vector<std::shared_ptr<const void>> m_aKept;
};
