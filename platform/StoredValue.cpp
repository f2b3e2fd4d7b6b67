/*
 * Reads and writes single settings through a key's QueryValue and SetValue, turning the status
 * codes of reads into Ok, Missing or Bad. The 4-byte readers share ReadFour, and the signed
 * overloads pass through the unsigned ones. ReadString asks for the size before it fetches the
 * bytes. AnswerQuery is the store's side of the same contract.
 */
#include "platform/StoredValue.h"

#include <algorithm>
#include <cstring>

namespace {
// The 4 bytes of a value and its type; Missing when there is none, Bad when it is not 4 bytes.
StoredRead ReadFour(SettingsKey& key, const char* szName, uint32_t* pnValue, uint32_t* pnType)
{
    uint32_t nValue = 0;
    uint32_t nSize = sizeof(nValue);
    const Status hr = key.QueryValue(szName, &nValue, &nSize, pnType);
    if (hr == E_SETTING_NOT_FOUND) {
        return StoredRead::Missing;
    }
    // A shorter value succeeds and reports its own size, so the size is checked too; a longer one
    // fails with E_SETTING_MORE_DATA.
    if (Failed(hr) || nSize != sizeof(nValue)) {
        return StoredRead::Bad;
    }
    *pnValue = nValue;
    return StoredRead::Ok;
}

template <typename Reader>
StoredRead ReadSigned(Reader fnRead, SettingsKey& key, const char* szName, int32_t* pnValue)
{
    uint32_t nValue = 0;
    const StoredRead read = fnRead(key, szName, &nValue);
    if (read == StoredRead::Ok) {
        *pnValue = static_cast<int32_t>(nValue);
    }
    return read;
}
}  // namespace

StoredRead ReadFourBytes(SettingsKey& key, const char* szName, uint32_t* pnValue)
{
    uint32_t nType = kValueNone;
    return ReadFour(key, szName, pnValue, &nType);
}

StoredRead ReadDword(SettingsKey& key, const char* szName, uint32_t* pnValue)
{
    // A local takes the value first, because ReadFour fills its output before the type is checked
    // here.
    uint32_t nValue = 0;
    uint32_t nType = kValueNone;
    const StoredRead read = ReadFour(key, szName, &nValue, &nType);
    if (read != StoredRead::Ok) {
        return read;
    }
    if (nType != kValueDword) {
        return StoredRead::Bad;
    }
    *pnValue = nValue;
    return StoredRead::Ok;
}

StoredRead ReadFourBytes(SettingsKey& key, const char* szName, int32_t* pnValue)
{
    // The cast picks the uint32_t overload; from the bare name the template could not deduce
    // Reader.
    return ReadSigned(static_cast<StoredRead (*)(SettingsKey&, const char*, uint32_t*)>(&ReadFourBytes), key,
                      szName, pnValue);
}

StoredRead ReadDword(SettingsKey& key, const char* szName, int32_t* pnValue)
{
    return ReadSigned(static_cast<StoredRead (*)(SettingsKey&, const char*, uint32_t*)>(&ReadDword), key,
                      szName, pnValue);
}

StoredRead ReadString(SettingsKey& key, const char* szName, std::string* psValue)
{
    uint32_t nSize = 0;
    uint32_t nType = kValueNone;
    Status hr = key.QueryValue(szName, nullptr, &nSize, &nType);
    if (hr == E_SETTING_NOT_FOUND) {
        return StoredRead::Missing;
    }
    if (Failed(hr) || nType != kValueString) {
        return StoredRead::Bad;
    }
    std::vector<char> aText(nSize);
    uint32_t nRead = nSize;
    hr = key.QueryValue(szName, aText.data(), &nRead, &nType);
    if (Failed(hr) || nRead != nSize || nType != kValueString) {
        return StoredRead::Bad;  // changed between the two calls
    }
    // One closing zero is removed if present: the bytes "abc" with or without it give abc, while a
    // second zero makes the value Bad.
    if (!aText.empty() && aText.back() == '\0') {
        aText.pop_back();
    }
    if (std::find(aText.begin(), aText.end(), '\0') != aText.end()) {
        return StoredRead::Bad;
    }
    psValue->assign(aText.begin(), aText.end());
    return StoredRead::Ok;
}

Status WriteDword(SettingsKey& key, const char* szName, uint32_t nValue)
{
    return key.SetValue(szName, kValueDword, &nValue, sizeof(nValue));
}

Status WriteDword(SettingsKey& key, const char* szName, int32_t nValue)
{
    return WriteDword(key, szName, static_cast<uint32_t>(nValue));
}

Status WriteString(SettingsKey& key, const char* szName, const std::string& sValue)
{
    // The size takes in the terminating zero, so "abc" is stored as 4 bytes.
    return key.SetValue(szName, kValueString, sValue.c_str(), static_cast<uint32_t>(sValue.size() + 1));
}

Status AnswerQuery(const std::vector<uint8_t>& aData, uint32_t nType, void* pData, uint32_t* pnSize,
                   uint32_t* pnType)
{
    if (pData != nullptr && pnSize == nullptr) {
        return E_SETTING_INVALID_ARG;
    }
    const uint32_t nStored = static_cast<uint32_t>(aData.size());
    // Saved before *pnSize is overwritten, since the copy and the result both need the caller's
    // buffer size.
    const uint32_t nBuffer = pnSize != nullptr ? *pnSize : 0;
    // An empty vector's data() may be null, which memcpy must not get even for zero bytes.
    if (pData != nullptr && nStored != 0) {
        std::memcpy(pData, aData.data(), std::min(nBuffer, nStored));
    }
    if (pnSize != nullptr) {
        *pnSize = nStored;
    }
    if (pnType != nullptr) {
        *pnType = nType;
    }
    // With 10 bytes stored and a buffer of 4, 4 are copied, *pnSize becomes 10 and the call fails
    // with E_SETTING_MORE_DATA.
    return pData != nullptr && nBuffer < nStored ? E_SETTING_MORE_DATA : S_OK;
}
