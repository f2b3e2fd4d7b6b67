/*
 * Reads and writes go straight to a map shared with the store, so other open keys on it see a
 * change at once. Only the write callback waits, for the destructor: many writes give one call.
 */
#include "platform/null/MemorySettingsKey.h"

#include "platform/StoredValue.h"

MemorySettingsKey::~MemorySettingsKey()
{
    // m_fnOnWrite refers to the store's own function, so the store must outlive the key.
    if (m_bChanged && m_fnOnWrite) {
        m_fnOnWrite();
    }
}

Status MemorySettingsKey::QueryValue(const char* szName, void* pData, uint32_t* pnSize, uint32_t* pnType)
{
    const auto it = m_pValues->find(szName);
    if (it == m_pValues->end()) {
        return E_SETTING_NOT_FOUND;
    }
    return AnswerQuery(it->second.aBytes, it->second.nType, pData, pnSize, pnType);
}

Status MemorySettingsKey::SetValue(const char* szName, uint32_t nType, const void* pData, uint32_t nSize)
{
    MemorySettingsValue value;
    value.nType = nType;
    const auto* pBytes = static_cast<const uint8_t*>(pData);
    value.aBytes.assign(pBytes, pBytes + nSize);
    (*m_pValues)[szName] = std::move(value);
    m_bChanged = true;
    return S_OK;
}
