#include "core/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/FolderSync.h"

namespace {

Status Fail(std::string* psWhy, const char* szWhat)
{
    *psWhy = std::string(szWhat) + ": " + std::strerror(errno);
    return E_FAIL;
}

bool MakeParentDirectories(const std::string& sFilePath)
{
    for (size_t nSlash = sFilePath.find('/', 1); nSlash != std::string::npos;
         nSlash = sFilePath.find('/', nSlash + 1)) {
        const std::string sDir = sFilePath.substr(0, nSlash);
        if (::mkdir(sDir.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return true;
}

bool WriteAll(int nFd, const std::string& sBytes)
{
    size_t nDone = 0;
    while (nDone < sBytes.size()) {
        const ssize_t nWritten = ::write(nFd, sBytes.data() + nDone, sBytes.size() - nDone);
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

}  // namespace

Status WriteFileInPlace(const std::string& sPath, const std::string& sBytes, std::string* psWhy)
{
    if (!MakeParentDirectories(sPath)) {
        return Fail(psWhy, "cannot create its folder");
    }
    std::string sTemp = sPath + ".XXXXXX";
    const int nFd = ::mkostemp(sTemp.data(), O_CLOEXEC);
    if (nFd < 0) {
        return Fail(psWhy, "cannot create the temporary file");
    }
    if (!WriteAll(nFd, sBytes) || ::fsync(nFd) != 0) {
        const Status hr = Fail(psWhy, "cannot write the temporary file");
        ::close(nFd);
        ::unlink(sTemp.c_str());
        return hr;
    }
    if (::close(nFd) != 0) {
        const Status hr = Fail(psWhy, "cannot write the temporary file");
        ::unlink(sTemp.c_str());
        return hr;
    }
    if (::rename(sTemp.c_str(), sPath.c_str()) != 0) {
        const Status hr = Fail(psWhy, "cannot replace the file");
        ::unlink(sTemp.c_str());
        return hr;
    }
    SyncFolder(FolderOf(sPath));
    return S_OK;
}

int RemoveStaleTemporaries(const std::string& sFolder, const std::string& sFileName)
{
    DIR* pDir = ::opendir(sFolder.c_str());
    if (pDir == nullptr) {
        return 0;
    }
    int nRemoved = 0;
    while (const dirent* pEntry = ::readdir(pDir)) {
        if (!IsAtomicTemporaryName(pEntry->d_name, sFileName)) {
            continue;
        }
        struct stat info {};
        // Only our own kind of file: never a folder or a link someone made with a look-alike name.
        if (::fstatat(::dirfd(pDir), pEntry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && ::unlinkat(::dirfd(pDir), pEntry->d_name, 0) == 0) {
            ++nRemoved;
        }
    }
    ::closedir(pDir);
    return nRemoved;
}

// Keeps the file that could not be read whole under the first free name of sPath.bad, .bad.1,
// .bad.2 ...: a second link to it when the folder allows, else a copy of the bytes that were read,
// else the file itself moved aside. Returns the name, or "" with *psWhy saying why none was made.
std::string KeepAsideInPlace(const std::string& sPath, const std::string& sBytes, bool bBytesRead,
                             std::string* psWhy)
{
    int n = 0;
    for (std::string sBad = FreeBadName(sPath, 0, &n); !sBad.empty(); sBad = FreeBadName(sPath, n + 1, &n)) {
        if (::link(sPath.c_str(), sBad.c_str()) == 0) {
            return sBad;
        }
        if (errno == EEXIST) {
            continue;
        }
        if (bBytesRead ? Succeeded(WriteFileInPlace(sBad, sBytes, psWhy))
                       : ::rename(sPath.c_str(), sBad.c_str()) == 0) {
            return sBad;
        }
        if (!bBytesRead) {
            *psWhy = std::strerror(errno);
        }
        return std::string();
    }
    *psWhy = kAllBadNamesTaken;
    return std::string();
}
