#include "platform/sdl/RegistryFileStore.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/AtomicFile.h"
#include "core/RegularFile.h"
#include "core/WriteTarget.h"
#include "platform/sdl/RegistryFileKey.h"

namespace {

// The game's keys all live under the current user's root, as regedit writes it.
constexpr const char* kUserRoot = "HKEY_CURRENT_USER\\";

// A settings file is a few hundred bytes; anything near these sizes is not one of ours.
constexpr size_t kMaxFileBytes = size_t{64} << 20;
constexpr size_t kMaxValueBytes = size_t{64} << 10;

}  // namespace

RegistryFileStore::RegistryFileStore() : RegistryFileStore(DefaultFilePath()) {}

RegistryFileStore::RegistryFileStore(std::string sFilePath) : m_sFilePath(std::move(sFilePath)) {}

std::string RegistryFileStore::DefaultFilePath()
{
    // Relative XDG paths are to be ignored, as the base directory rules say.
    const char* szConfig = std::getenv("XDG_CONFIG_HOME");
    if (szConfig != nullptr && szConfig[0] == '/') {
        return std::string(szConfig) + "/Dorim/registry.reg";
    }
    const char* szHome = std::getenv("HOME");
    if (szHome != nullptr && szHome[0] == '/') {
        return std::string(szHome) + "/.config/Dorim/registry.reg";
    }
    return std::string();
}

std::string RegistryFileStore::GetFolder() const
{
    const size_t nSlash = m_sFilePath.rfind('/');
    return nSlash == std::string::npos ? std::string() : m_sFilePath.substr(0, nSlash);
}

void RegistryFileStore::LoadOnce()
{
    if (m_bLoaded) {
        return;
    }
    m_bLoaded = true;
    if (m_sFilePath.empty()) {
        std::fprintf(stderr, "Dorim: neither XDG_CONFIG_HOME nor HOME is set; settings are not stored\n");
        return;
    }
    RemoveStaleTemporariesOf(m_sFilePath);  // left by a kill during a save
    std::string sTarget;
    std::string sLinkWhy;
    if (!FindWriteTarget(m_sFilePath, &sTarget, &sLinkWhy)) {
        m_bMayWrite = false;  // the player's link stays as it is
        std::fprintf(stderr, "Dorim: settings file %s %s; using defaults, and settings are not saved\n",
                     m_sFilePath.c_str(), sLinkWhy.c_str());
        return;
    }
    struct stat info {};
    if (::lstat(sTarget.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        return;  // a first start (or no folder to start in): nothing stored, the defaults are wanted
    }
    std::string sText;
    std::string sWhy;
    const bool bRead = Succeeded(ReadRegularFile(m_sFilePath, &sText, &sWhy, kMaxFileBytes));
    if (bRead && ParseRegistryText(sText, &m_aKeys, &sWhy, kMaxValueBytes)) {
        m_bReadFile = true;
        m_sAsRead = std::move(sText);
        return;
    }
    const char* szWhat = bRead ? "is corrupt" : "cannot be read";
    const char* szUsing = bRead && !m_aKeys.empty() ? "what could be read is used" : "using defaults";
    // Only a regular file holds the player's bytes; a folder or a pipe in its place is not kept.
    if (!IsRegularFile(m_sFilePath)) {
        std::fprintf(stderr, "Dorim: settings file %s %s (%s); %s\n", m_sFilePath.c_str(), szWhat,
                     sWhy.c_str(), szUsing);
        return;
    }
    std::string sKeepWhy;
    const std::string sKept = KeepAside(m_sFilePath, sText, bRead, &sKeepWhy);
    if (sKept.empty()) {
        m_bMayWrite = false;  // never overwrite what could not be read and not be kept
        std::fprintf(stderr,
                     "Dorim: settings file %s %s (%s); %s, and it cannot be kept aside (%s), so settings are "
                     "not saved\n",
                     m_sFilePath.c_str(), szWhat, sWhy.c_str(), szUsing, sKeepWhy.c_str());
        return;
    }
    m_sKeptAs = sKept;
    std::fprintf(stderr, "Dorim: settings file %s %s (%s); %s, the file is kept as %s\n", m_sFilePath.c_str(),
                 szWhat, sWhy.c_str(), szUsing, sKept.c_str());
}

Status RegistryFileStore::KeepAsRead(std::string* psKept, std::string* psWhy)
{
    LoadOnce();
    if (m_sKeptAs.empty() && m_bReadFile) {
        m_sKeptAs = KeepCopyAside(m_sFilePath, m_sAsRead, psWhy);
    }
    if (m_sKeptAs.empty()) {
        if (!m_bReadFile) {
            *psWhy = "no settings file was read";
        }
        return E_FAIL;
    }
    *psKept = m_sKeptAs;
    return S_OK;
}

size_t RegistryFileStore::FindOrAddKey(const std::string& sFullPath)
{
    for (size_t i = 0; i < m_aKeys.size(); ++i) {
        if (strcasecmp(m_aKeys[i].sPath.c_str(), sFullPath.c_str()) == 0) {
            return i;
        }
    }
    m_aKeys.push_back(RegistryKeyData{sFullPath, {}});
    return m_aKeys.size() - 1;
}

Status RegistryFileStore::CreateKey(const char* szPath, std::unique_ptr<SettingsKey>* ppKey)
{
    if (szPath == nullptr || szPath[0] == '\0' || ppKey == nullptr) {
        return static_cast<Status>(0x80070057u);  // invalid argument
    }
    LoadOnce();
    const size_t nBefore = m_aKeys.size();
    const size_t nIndex = FindOrAddKey(std::string(kUserRoot) + szPath);
    const bool bCreated = m_aKeys.size() != nBefore;
    if (bCreated) {
        m_bDirty = true;
    }
    *ppKey = std::make_unique<RegistryFileKey>(*this, nIndex, bCreated);
    return S_OK;
}

void RegistryFileStore::Flush()
{
    if (!m_bDirty || m_sFilePath.empty() || !m_bMayWrite) {
        return;
    }
    std::string sWhy;
    if (Failed(WriteFileAtomically(m_sFilePath, FormatRegistryText(m_aKeys), &sWhy))) {
        if (!m_bWriteFailing) {  // once, until a write succeeds again
            std::fprintf(stderr, "Dorim: cannot save settings to %s (%s)\n", m_sFilePath.c_str(),
                         sWhy.c_str());
        }
        m_bWriteFailing = true;
        return;
    }
    m_bWriteFailing = false;
    m_bDirty = false;
}
