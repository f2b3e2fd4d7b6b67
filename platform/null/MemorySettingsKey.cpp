#include "platform/null/MemorySettingsKey.h"

#include <algorithm>
#include <cstring>

Status MemorySettingsKey::QueryValue(const char* szName, void* pData, uint32_t* pnSize, uint32_t* pnType)
{
    const auto it = m_pValues->find(szName);
    if (it == m_pValues->end()) {
        return E_SETTING_NOT_FOUND;
    }
    const MemorySettingsValue& value = it->second;
    const uint32_t nStored = static_cast<uint32_t>(value.aBytes.size());
    const uint32_t nBuffer = pnSize != nullptr ? *pnSize : 0;
    if (pData != nullptr && nStored != 0) {
        std::memcpy(pData, value.aBytes.data(), std::min(nBuffer, nStored));
    }
    if (pnSize != nullptr) {
        *pnSize = nStored;
    }
    if (pnType != nullptr) {
        *pnType = value.nType;
    }
    return nBuffer < nStored ? E_SETTING_MORE_DATA : S_OK;
}

Status MemorySettingsKey::SetValue(const char* szName, uint32_t nType, const void* pData, uint32_t nSize)
{
    MemorySettingsValue value;
    value.nType = nType;
    const auto* pBytes = static_cast<const uint8_t*>(pData);
    value.aBytes.assign(pBytes, pBytes + nSize);
    (*m_pValues)[szName] = std::move(value);
    return S_OK;
}
