/*
 * Opens or creates settings keys under HKEY_CURRENT_USER and remembers their paths in m_asOpened.
 * KeepAsRead walks that list, skips keys nested in another one, and has CopyKeyAside copy the rest
 * to free names beside them. The resulting names stay in m_sKeptAs, so after one success later
 * calls return them without copying again.
 */
#include "platform/sdl/SystemRegistryStore.h"

#include <shlobj.h>
#include <windows.h>

#include <algorithm>

#include "core/AtomicFile.h"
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
    // With the base "Test" the path "Dorim" becomes "Test\Dorim". The full path is what m_asOpened
    // records, so copies land under the base as well.
    const std::string sPath = m_sBase.empty() ? std::string(szPath) : m_sBase + "\\" + szPath;
    HKEY hKey = nullptr;
    const LSTATUS nError =
        ::RegCreateKeyExW(HKEY_CURRENT_USER, WideFromUtf8(sPath).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_ALL_ACCESS, nullptr, &hKey, nullptr);
    if (nError != ERROR_SUCCESS) {
        return StatusFromWindowsError(nError);
    }
    *ppKey = std::make_unique<SystemRegistryKey>(hKey);
    // A path listed twice would be copied twice, since IsInsideAnother does not count an equal
    // path as inside.
    if (std::find(m_asOpened.begin(), m_asOpened.end(), sPath) == m_asOpened.end()) {
        m_asOpened.push_back(sPath);
    }
    return S_OK;
}

namespace {

bool KeyExists(const std::string& sPath)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, WideFromUtf8(sPath).c_str(), 0, KEY_READ, &hKey) !=
        ERROR_SUCCESS) {
        return false;
    }
    ::RegCloseKey(hKey);
    return true;
}

// Copies the key sPath and its subkeys to the first free of sPath.bad, .bad.1 ...: its name, or ""
// with *psWhy saying why there is no copy.
std::string CopyKeyAside(const std::string& sPath, std::string* psWhy)
{
    // Tries ".bad", then ".bad.1" up to ".bad.99". Only a taken name moves on to the next; an
    // error ends the search.
    for (int n = 0; n < 100; ++n) {
        const std::string sBad = sPath + ".bad" + (n == 0 ? std::string() : "." + std::to_string(n));
        if (KeyExists(sBad)) {
            continue;
        }
        HKEY hFrom = nullptr;
        LSTATUS nError = ::RegOpenKeyExW(HKEY_CURRENT_USER, WideFromUtf8(sPath).c_str(), 0, KEY_READ, &hFrom);
        HKEY hTo = nullptr;
        // The target is created only once the source is open, so a source that cannot be read
        // leaves no empty copy behind.
        if (nError == ERROR_SUCCESS) {
            nError = ::RegCreateKeyExW(HKEY_CURRENT_USER, WideFromUtf8(sBad).c_str(), 0, nullptr,
                                       REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &hTo, nullptr);
        }
        if (nError == ERROR_SUCCESS) {
            nError = ::RegCopyTreeW(hFrom, nullptr, hTo);
        }
        if (hTo != nullptr) {
            ::RegCloseKey(hTo);
        }
        if (hFrom != nullptr) {
            ::RegCloseKey(hFrom);
        }
        if (nError != ERROR_SUCCESS) {
            *psWhy = WindowsErrorText(static_cast<unsigned long>(nError));
            return std::string();
        }
        return sBad;
    }
    *psWhy = kAllBadNamesTaken;
    return std::string();
}

// Whether sPath lies inside one of the other keys of asPaths.
bool IsInsideAnother(const std::string& sPath, const std::vector<std::string>& asPaths)
{
    return std::any_of(asPaths.begin(), asPaths.end(), [&sPath](const std::string& sOther) {
        // "Dorim\Video" is inside "Dorim", but "Dorim2" and "Dorim" itself are not. The size test
        // also keeps the index of the separator within the string.
        return sPath.size() > sOther.size() && sPath.compare(0, sOther.size(), sOther) == 0 &&
               sPath[sOther.size()] == '\\';
    });
}

}  // namespace

Status SystemRegistryStore::KeepAsRead(std::string* psKept, std::string* psWhy)
{
    if (m_sKeptAs.empty()) {
        std::string sKept;
        for (const std::string& sPath : m_asOpened) {
            if (IsInsideAnother(sPath, m_asOpened)) {
                continue;
            }
            const std::string sCopy = CopyKeyAside(sPath, psWhy);
            if (sCopy.empty()) {
                return E_FAIL;
            }
            sKept += (sKept.empty() ? "HKEY_CURRENT_USER\\" : ", HKEY_CURRENT_USER\\") + sCopy;
        }
        if (sKept.empty()) {
            *psWhy = "no key was read";
            return E_FAIL;
        }
        // Set only after all keys are copied; a failure on the way leaves it empty, and the next
        // call starts over.
        m_sKeptAs = sKept;
    }
    *psKept = m_sKeptAs;
    return S_OK;
}

std::string SystemRegistryStore::GetFolder() const
{
    return m_sFolder;
}

std::string SystemRegistryStore::DefaultFolder()
{
    // The caller has to free this buffer whether or not the lookup succeeds; CoTaskMemFree accepts
    // null.
    wchar_t* szFolder = nullptr;
    std::string sFolder;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &szFolder))) {
        sFolder = JoinPath(Utf8FromWide(szFolder), "Dorim");
    }
    ::CoTaskMemFree(szFolder);
    return sFolder;
}
