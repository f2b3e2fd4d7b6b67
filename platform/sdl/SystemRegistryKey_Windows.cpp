#include "platform/sdl/SystemRegistryKey.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "core/WindowsText.h"
#include "platform/StoredValue.h"

namespace {

// The registry keeps text as UTF-16; the game's strings are UTF-8 bytes with their terminating
// zero (and a REG_MULTI_SZ's zeros between its strings), so they are turned at the key.
bool IsText(DWORD nType)
{
    return nType == REG_SZ || nType == REG_EXPAND_SZ || nType == REG_MULTI_SZ;
}

std::vector<uint8_t> RegistryBytes(DWORD nType, const void* pData, uint32_t nSize)
{
    const uint8_t* pBytes = static_cast<const uint8_t*>(pData);
    if (!IsText(nType) || nSize == 0) {
        return std::vector<uint8_t>(pBytes, pBytes + nSize);
    }
    const std::wstring sWide = WideFromUtf8(std::string(reinterpret_cast<const char*>(pBytes), nSize));
    const uint8_t* pWide = reinterpret_cast<const uint8_t*>(sWide.data());
    return std::vector<uint8_t>(pWide, pWide + sWide.size() * sizeof(wchar_t));
}

std::vector<uint8_t> GameBytes(DWORD nType, std::vector<uint8_t> aStored)
{
    if (!IsText(nType)) {
        return aStored;
    }
    // A value set by another program may have an odd length: its last byte is no character.
    std::wstring sWide(aStored.size() / sizeof(wchar_t), L'\0');
    std::memcpy(sWide.data(), aStored.data(), sWide.size() * sizeof(wchar_t));
    const std::string sUtf8 = Utf8FromWide(sWide);
    return std::vector<uint8_t>(sUtf8.begin(), sUtf8.end());
}

}  // namespace

SystemRegistryKey::~SystemRegistryKey()
{
    ::RegCloseKey(static_cast<HKEY>(m_hKey));
}

Status SystemRegistryKey::QueryValue(const char* szName, void* pData, uint32_t* pnSize, uint32_t* pnType)
{
    const HKEY hKey = static_cast<HKEY>(m_hKey);
    const std::wstring sName = WideFromUtf8(szName != nullptr ? szName : "");
    DWORD nType = REG_NONE;
    std::vector<uint8_t> aBytes;
    // The value may grow between asking for its size and reading it: then it is asked again.
    for (int nAttempt = 0;; ++nAttempt) {
        DWORD nStored = 0;
        LSTATUS nError = ::RegQueryValueExW(hKey, sName.c_str(), nullptr, &nType, nullptr, &nStored);
        if (nError != ERROR_SUCCESS) {
            return StatusFromWindowsError(nError);
        }
        aBytes.resize(nStored);
        if (nStored == 0) {
            break;
        }
        nError = ::RegQueryValueExW(hKey, sName.c_str(), nullptr, &nType, aBytes.data(), &nStored);
        if (nError == ERROR_SUCCESS) {
            aBytes.resize(nStored);
            break;
        }
        if (nError != ERROR_MORE_DATA || nAttempt == 3) {
            return StatusFromWindowsError(nError);
        }
    }
    return AnswerQuery(GameBytes(nType, std::move(aBytes)), nType, pData, pnSize, pnType);
}

Status SystemRegistryKey::SetValue(const char* szName, uint32_t nType, const void* pData, uint32_t nSize)
{
    if (pData == nullptr && nSize != 0) {
        return E_SETTING_INVALID_ARG;
    }
    const std::wstring sName = WideFromUtf8(szName != nullptr ? szName : "");
    const std::vector<uint8_t> aBytes = RegistryBytes(nType, pData, nSize);
    return StatusFromWindowsError(::RegSetValueExW(static_cast<HKEY>(m_hKey), sName.c_str(), 0, nType,
                                                   aBytes.data(), static_cast<DWORD>(aBytes.size())));
}
