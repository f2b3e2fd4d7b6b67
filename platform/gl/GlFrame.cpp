#include "platform/gl/GlFrame.h"

#include <utility>

void GlFrame::AppendBytes(const void* pData, size_t nBytes)
{
    const auto* pBytes = static_cast<const uint8_t*>(pData);
    m_aBytes.insert(m_aBytes.end(), pBytes, pBytes + nBytes);
}

void GlFrame::Keep(std::shared_ptr<const void> pObject)
{
    // Meshes are drawn buffer after buffer; the same object twice in a row is common.
    if (m_aKept.empty() || m_aKept.back() != pObject) {
        m_aKept.push_back(std::move(pObject));
    }
}

void GlFrame::Reset()
{
    m_aBytes.clear();  // keeps the capacity: a frame is recorded every display refresh
    m_aKept.clear();
}
