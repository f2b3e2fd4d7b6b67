/*
 * Keeps the settings keys in memory, read from a text file at the first CreateKey and written back
 * whole when a changed key is closed. CreateKey finds or adds the key and hands out a
 * RegistryFileKey, which reaches its data by index and calls Flush from its destructor. m_bDirty
 * links the two: a new key or a set value raises it, and a successful write lowers it. Read and
 * write errors are reported on stderr and do not reach the caller.
 */
#include "platform/sdl/RegistryFileStore.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/RegistryFileKey.h"

namespace {

// The game's keys all live under the current user's root, as regedit writes it.
constexpr const char* kUserRoot = "HKEY_CURRENT_USER\\";

// Reads the whole file; false with errno set when it cannot be opened or read.
bool ReadWholeFile(const std::string& sPath, std::string* pText)
{
    FILE* pFile = std::fopen(sPath.c_str(), "rb");
    if (pFile == nullptr) {
        return false;
    }
    char aBuffer[4096];
    size_t nRead = 0;
    while ((nRead = std::fread(aBuffer, 1, sizeof(aBuffer), pFile)) > 0) {
        pText->append(aBuffer, nRead);
    }
    const bool bFailed = std::ferror(pFile) != 0;
    // fclose may change errno, and LoadOnce needs the value to tell a missing file from an
    // unreadable one.
    const int nError = errno;
    std::fclose(pFile);
    errno = nError;
    return !bFailed;
}

// Creates every missing folder of the path's directory part (mode 0700, as the XDG folders are).
bool MakeParentDirectories(const std::string& sFilePath)
{
    // Starting at 1 steps over the root slash. For "/a/b/f" this makes "/a" and then "/a/b"; the
    // last part, the file name, is never made.
    for (size_t nSlash = sFilePath.find('/', 1); nSlash != std::string::npos;
         nSlash = sFilePath.find('/', nSlash + 1)) {
        const std::string sDir = sFilePath.substr(0, nSlash);
        // EEXIST is the usual case, a folder that is already there.
        if (::mkdir(sDir.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return true;
}

bool WriteAll(int nFd, const std::string& sText)
{
    // write may take fewer bytes than it was offered, so each round goes on from nDone; a call
    // interrupted by a signal is simply repeated.
    size_t nDone = 0;
    while (nDone < sText.size()) {
        const ssize_t nWritten = ::write(nFd, sText.data() + nDone, sText.size() - nDone);
        if (nWritten < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        nDone += static_cast<size_t>(nWritten);
    }
    return true;
}

// Makes the rename itself durable.
void SyncDirectory(const std::string& sFilePath)
{
    const size_t nSlash = sFilePath.rfind('/');
    // The folder of "x" is ".", of "/x" it is "/", and of "/a/x" it is "/a".
    const std::string sDir =
        nSlash == std::string::npos ? "." : (nSlash == 0 ? "/" : sFilePath.substr(0, nSlash));
    const int nFd = ::open(sDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (nFd >= 0) {
        ::fsync(nFd);
        ::close(nFd);
    }
}

// Writes a temporary file beside the target, syncs it and renames it over the target, so a
// crash leaves either the old file or the new one, never half of one.
bool WriteAtomically(const std::string& sFilePath, const std::string& sText)
{
    if (!MakeParentDirectories(sFilePath)) {
        return false;
    }
    // The temporary shares the target's folder because rename cannot cross file systems. mkstemp
    // replaces the six X in place, so it needs the string's writable buffer.
    std::string sTemp = sFilePath + ".XXXXXX";
    const int nFd = ::mkstemp(sTemp.data());
    if (nFd < 0) {
        return false;
    }
    // The data must be on disk before the rename; otherwise a crash could leave the final name on
    // an incomplete file.
    if (!WriteAll(nFd, sText) || ::fsync(nFd) != 0) {
        // Flush prints errno, which the clean-up calls below could overwrite.
        const int nError = errno;
        ::close(nFd);
        ::unlink(sTemp.c_str());
        errno = nError;
        return false;
    }
    if (::close(nFd) != 0 || ::rename(sTemp.c_str(), sFilePath.c_str()) != 0) {
        const int nError = errno;
        ::unlink(sTemp.c_str());
        errno = nError;
        return false;
    }
    // The new file is already in place here, so a failed directory sync does not make the save
    // count as failed.
    SyncDirectory(sFilePath);
    return true;
}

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
    // An empty path means there is nowhere to store: LoadOnce says so once, Flush writes nothing,
    // and settings last only as long as the store.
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
    // Set before the attempt, so a failed read is neither tried nor reported again.
    m_bLoaded = true;
    if (m_sFilePath.empty()) {
        std::fprintf(stderr, "Dorim: neither XDG_CONFIG_HOME nor HOME is set; settings are not stored\n");
        return;
    }
    std::string sText;
    if (!ReadWholeFile(m_sFilePath, &sText)) {
        if (errno == ENOENT) {
            return;  // a first start: nothing stored yet, the defaults are what is wanted
        }
        std::fprintf(stderr, "Dorim: no settings read from %s (%s); using defaults\n", m_sFilePath.c_str(),
                     std::strerror(errno));
        return;
    }
    std::string sError;
    if (!ParseRegistryText(sText, &m_aKeys, &sError)) {
        std::fprintf(stderr, "Dorim: settings file %s is corrupt (%s); using defaults\n", m_sFilePath.c_str(),
                     sError.c_str());
    }
}

// Returns an index, not a pointer, because a later push_back may move the keys. The search ignores
// case and the first match wins, so a key listed twice in the file is reached through its first
// entry.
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
    // Checked before LoadOnce, so a bad call does not touch the file.
    if (szPath == nullptr || szPath[0] == '\0' || ppKey == nullptr) {
        return static_cast<Status>(0x80070057u);  // invalid argument
    }
    LoadOnce();
    const size_t nBefore = m_aKeys.size();
    const size_t nIndex = FindOrAddKey(std::string(kUserRoot) + szPath);
    // FindOrAddKey adds at most one entry, so a grown list means the key is new.
    const bool bCreated = m_aKeys.size() != nBefore;
    if (bCreated) {
        m_bDirty = true;
    }
    *ppKey = std::make_unique<RegistryFileKey>(*this, nIndex, bCreated);
    return S_OK;
}

void RegistryFileStore::Flush()
{
    if (!m_bDirty || m_sFilePath.empty()) {
        return;
    }
    if (!WriteAtomically(m_sFilePath, FormatRegistryText(m_aKeys))) {
        std::fprintf(stderr, "Dorim: cannot save settings to %s (%s)\n", m_sFilePath.c_str(),
                     std::strerror(errno));
        return;
    }
    // Cleared only after a successful write; after a failure the next changed key to close tries
    // again.
    m_bDirty = false;
}
