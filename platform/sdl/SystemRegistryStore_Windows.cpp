#include "platform/sdl/SystemRegistryStore.h"

#include <shlobj.h>
#include <windows.h>

#include "core/FilePaths.h"
#include "core/WindowsText.h"
#include "platform/sdl/SystemRegistryKey.h"

SystemRegistryStore::SystemRegistryStore(std::string sBase)
    : m_sBase(std::move(sBase)), m_sFolder(DefaultFolder())
{
}

Status SystemRegistryStore::CreateKey(const char* szPath, std::unique_ptr<SettingsKey>* ppKey)
{
    if (szPath == nullptr || ppKey == nullptr) {
        return E_FAIL;
    }
    const std::string sPath = m_sBase.empty() ? std::string(szPath) : m_sBase + "\\" + szPath;
    HKEY hKey = nullptr;
    const LSTATUS nError =
        ::RegCreateKeyExW(HKEY_CURRENT_USER, WideFromUtf8(sPath).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_ALL_ACCESS, nullptr, &hKey, nullptr);
    if (nError != ERROR_SUCCESS) {
        return StatusFromWindowsError(nError);
    }
    *ppKey = std::make_unique<SystemRegistryKey>(hKey);
    return S_OK;
}

std::string SystemRegistryStore::GetFolder() const
{
    return m_sFolder;
}

std::string SystemRegistryStore::DefaultFolder()
{
    wchar_t* szFolder = nullptr;
    std::string sFolder;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &szFolder))) {
        sFolder = JoinPath(Utf8FromWide(szFolder), "Dorim");
    }
    ::CoTaskMemFree(szFolder);
    return sFolder;
}
