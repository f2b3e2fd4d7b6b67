/*
 * Keeps one shared map of values per path. CreateKey hands that map to the key it opens, so a
 * write through a key shows in Find without a further step, and a Put shows in open keys. Contents
 * and SetContents copy the values instead, so a snapshot does not follow later writes.
 */
#include "platform/null/MemorySettingsStore.h"

#include <algorithm>
#include <cctype>

#include "platform/null/MemorySettingsKey.h"

bool NoCaseLess::operator()(const std::string& a, const std::string& b) const
{
    // The casts matter because tolower is undefined for negative values other than EOF. Names that
    // differ only in case are equal here and share one entry.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

Status MemorySettingsStore::CreateKey(const char* szPath, std::unique_ptr<SettingsKey>* ppKey)
{
    // Counted before the failure test, so refused calls count too.
    ++m_nCreateKeyCalls;
    ppKey->reset();
    if (m_bFailCreateKey) {
        return E_FAIL;
    }
    auto& pValues = m_Keys[szPath];
    // The map lookup makes a null entry for a new path; it is filled here, and opening the path
    // again finds the same values.
    if (!pValues) {
        pValues = std::make_shared<MemorySettingsValues>();
    }
    *ppKey = std::make_unique<MemorySettingsKey>(pValues, m_fnOnWrite);
    return S_OK;
}

void MemorySettingsStore::Put(const std::string& sPath, const std::string& sName, uint32_t nType,
                              std::vector<uint8_t> aBytes)
{
    auto& pValues = m_Keys[sPath];
    if (!pValues) {
        pValues = std::make_shared<MemorySettingsValues>();
    }
    (*pValues)[sName] = MemorySettingsValue{nType, std::move(aBytes)};
}

void MemorySettingsStore::PutDword(const std::string& sPath, const std::string& sName, uint32_t nValue)
{
    // Lowest byte first, whatever the machine's order: 0x01020304 is stored as 04 03 02 01.
    // FindDword puts it together the same way.
    std::vector<uint8_t> aBytes(4);
    for (int i = 0; i < 4; ++i) {
        aBytes[static_cast<size_t>(i)] = static_cast<uint8_t>(nValue >> (8 * i));
    }
    Put(sPath, sName, kValueDword, std::move(aBytes));
}

std::optional<uint32_t> MemorySettingsStore::FindDword(const std::string& sPath,
                                                       const std::string& sName) const
{
    const MemorySettingsValue* pValue = Find(sPath, sName);
    if (pValue == nullptr || pValue->nType != kValueDword || pValue->aBytes.size() != 4) {
        return std::nullopt;
    }
    uint32_t nValue = 0;
    for (size_t i = 0; i < 4; ++i) {
        nValue |= static_cast<uint32_t>(pValue->aBytes[i]) << (8 * i);
    }
    return nValue;
}

// The pointer is into the store's map: a later Put to the same name changes what it shows, and
// SetContents can leave it dangling.
const MemorySettingsValue* MemorySettingsStore::Find(const std::string& sPath, const std::string& sName) const
{
    const auto itKey = m_Keys.find(sPath);
    if (itKey == m_Keys.end()) {
        return nullptr;
    }
    const auto itValue = itKey->second->find(sName);
    return itValue == itKey->second->end() ? nullptr : &itValue->second;
}

Status MemorySettingsStore::KeepAsRead(std::string* psKept, std::string* psWhy)
{
    if (m_bKeepFails) {
        *psWhy = "keeping fails in this test";
        return E_FAIL;
    }
    // The copy is added before the name is made, so the first is number 1.
    m_aKeptCopies.push_back(Contents());
    *psKept = "memory.bad." + std::to_string(m_aKeptCopies.size());
    return S_OK;
}

MemorySettingsContents MemorySettingsStore::Contents() const
{
    MemorySettingsContents contents;
    for (const auto& [sPath, pValues] : m_Keys) {
        // Copies the values themselves, not the shared pointer.
        contents[sPath] = *pValues;
    }
    return contents;
}

void MemorySettingsStore::SetContents(const MemorySettingsContents& contents)
{
    // Keys opened before this hold on to their old maps, so their later writes no longer reach the
    // store.
    m_Keys.clear();
    for (const auto& [sPath, values] : contents) {
        m_Keys[sPath] = std::make_shared<MemorySettingsValues>(values);
    }
}
