#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/WindowsText.h"
#include "platform/sdl/SystemRegistryKey.h"

SystemRegistryKey::~SystemRegistryKey()
{
    ::RegCloseKey(static_cast<HKEY>(m_hKey));
}

// As every store of the game: at most *pnSize bytes are copied, *pnSize becomes the value's size,
// and a buffer smaller than the value fails with E_SETTING_MORE_DATA after it has been filled.
Status SystemRegistryKey::QueryValue(const char* szName, void* pData, uint32_t* pnSize, uint32_t* pnType)
{
    const HKEY hKey = static_cast<HKEY>(m_hKey);
    const std::wstring sName = WideFromUtf8(szName != nullptr ? szName : "");
    DWORD nType = REG_NONE;
    DWORD nStored = 0;
    LSTATUS nError = ::RegQueryValueExW(hKey, sName.c_str(), nullptr, &nType, nullptr, &nStored);
    if (nError != ERROR_SUCCESS) {
        return StatusFromWindowsError(nError);
    }
    std::vector<BYTE> aBytes(nStored);
    if (nStored != 0) {
        nError = ::RegQueryValueExW(hKey, sName.c_str(), nullptr, &nType, aBytes.data(), &nStored);
        if (nError != ERROR_SUCCESS) {
            return StatusFromWindowsError(nError);
        }
        aBytes.resize(nStored);
    }
    const uint32_t nBuffer = pnSize != nullptr ? *pnSize : 0;
    if (pData != nullptr && !aBytes.empty()) {
        std::memcpy(pData, aBytes.data(), std::min<size_t>(nBuffer, aBytes.size()));
    }
    if (pnSize != nullptr) {
        *pnSize = static_cast<uint32_t>(aBytes.size());
    }
    if (pnType != nullptr) {
        *pnType = nType;
    }
    return nBuffer < aBytes.size() ? E_SETTING_MORE_DATA : S_OK;
}

Status SystemRegistryKey::SetValue(const char* szName, uint32_t nType, const void* pData, uint32_t nSize)
{
    const std::wstring sName = WideFromUtf8(szName != nullptr ? szName : "");
    return StatusFromWindowsError(::RegSetValueExW(static_cast<HKEY>(m_hKey), sName.c_str(), 0, nType,
                                                   static_cast<const BYTE*>(pData), nSize));
}
