/*
 * Writes the bytes to a temporary file, syncs it and renames it over the target, then syncs the
 * folder. Each step before the rename can fail without touching the old file.
 */
#include "core/WriteAtomically.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
// Reads errno, so it must come before any call that could change it.
bool Fail(std::string* psWhy)
{
    if (psWhy != nullptr) {
        *psWhy = std::strerror(errno);
    }
    return false;
}

bool MakeParentFolders(const std::string& sPath)
{
    // Starting at 1 skips a root slash: "/a/b/c" makes "/a", then "/a/b"; the last part is the
    // file.
    for (size_t nSlash = sPath.find('/', 1); nSlash != std::string::npos;
         nSlash = sPath.find('/', nSlash + 1)) {
        if (::mkdir(sPath.substr(0, nSlash).c_str(), 0700) != 0 && errno != EEXIST) {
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
        if (nWritten < 0 && errno == EINTR) {
            continue;
        }
        if (nWritten < 0) {
            return false;
        }
        // write may take fewer bytes than asked; the loop goes on from there.
        nDone += static_cast<size_t>(nWritten);
    }
    return true;
}

// The rename is durable only once the folder itself is synced.
void SyncFolder(const std::string& sPath)
{
    const size_t nSlash = sPath.rfind('/');
    const std::string sFolder =
        nSlash == std::string::npos ? "." : (nSlash == 0 ? "/" : sPath.substr(0, nSlash));
    const int nFd = ::open(sFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (nFd >= 0) {
        ::fsync(nFd);
        ::close(nFd);
    }
}
}  // namespace

bool WriteFileAtomically(const std::string& sPath, const std::string& sBytes, std::string* psWhy)
{
    if (!MakeParentFolders(sPath)) {
        return Fail(psWhy);
    }
    // Beside the target, because rename cannot cross file systems; mkstemp fills in the X's in
    // place.
    std::string sTemp = sPath + ".XXXXXX";
    const int nFd = ::mkstemp(sTemp.data());
    if (nFd < 0) {
        return Fail(psWhy);
    }
    if (!WriteAll(nFd, sBytes) || ::fsync(nFd) != 0) {
        // close and unlink may overwrite errno, so the first failure's is kept for Fail.
        const int nError = errno;
        ::close(nFd);
        ::unlink(sTemp.c_str());
        errno = nError;
        return Fail(psWhy);
    }
    if (::close(nFd) != 0 || ::rename(sTemp.c_str(), sPath.c_str()) != 0) {
        const int nError = errno;
        ::unlink(sTemp.c_str());
        errno = nError;
        return Fail(psWhy);
    }
    // The new file is already in place, so a failed folder sync is not reported.
    SyncFolder(sPath);
    return true;
}
