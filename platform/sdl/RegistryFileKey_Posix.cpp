/*
 * Reads and changes the values of one key that the store holds in memory. SetValue alters memory
 * only and marks both key and store as changed; the destructor then has the store write its file.
 * The key keeps an index and asks KeyAt each time, since adding another key can move the store's
 * elements.
 */
#include "platform/sdl/RegistryFileKey.h"

#include <strings.h>

#include "platform/StoredValue.h"
#include "platform/sdl/RegistryFileStore.h"

namespace {

// The pointer leads into aValues and holds only until a value is added.
RegistryValue* FindValue(RegistryKeyData& key, const char* szName)
{
    for (RegistryValue& value : key.aValues) {
        if (strcasecmp(value.sName.c_str(), szName) == 0) {
            return &value;
        }
    }
    return nullptr;
}

}  // namespace

// A key that was just created counts as changed, so it reaches the file even if no value is set.
RegistryFileKey::RegistryFileKey(RegistryFileStore& store, size_t nIndex, bool bCreated)
    : m_Store(store), m_nIndex(nIndex), m_bChanged(bCreated)
{
}

RegistryFileKey::~RegistryFileKey()
{
    if (m_bChanged) {
        m_Store.Flush();
    }
}

Status RegistryFileKey::QueryValue(const char* szName, void* pData, uint32_t* pnSize, uint32_t* pnType)
{
    // A null name means the unnamed value, which is kept under the empty name.
    const RegistryValue* pValue = FindValue(m_Store.KeyAt(m_nIndex), szName ? szName : "");
    if (pValue == nullptr) {
        return E_SETTING_NOT_FOUND;
    }
    return AnswerQuery(pValue->aData, pValue->nType, pData, pnSize, pnType);
}

Status RegistryFileKey::SetValue(const char* szName, uint32_t nType, const void* pData, uint32_t nSize)
{
    if (pData == nullptr && nSize != 0) {
        return E_SETTING_INVALID_ARG;
    }
    RegistryKeyData& key = m_Store.KeyAt(m_nIndex);
    const char* szKeyName = szName ? szName : "";
    RegistryValue* pValue = FindValue(key, szKeyName);
    if (pValue == nullptr) {
        key.aValues.push_back(RegistryValue{szKeyName, nType, {}});
        // Fetched after the push_back, which may move the elements.
        pValue = &key.aValues.back();
    }
    const auto* pBytes = static_cast<const uint8_t*>(pData);
    pValue->nType = nType;
    pValue->aData.assign(pBytes, pBytes + nSize);
    m_bChanged = true;
    m_Store.MarkChanged();
    return S_OK;
}
