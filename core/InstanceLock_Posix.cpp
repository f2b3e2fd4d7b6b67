#include "core/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The folder and every missing folder above it, as the settings store makes them (mode 0700).
bool MakeFolder(const std::string& sFolder)
{
    for (size_t nSlash = sFolder.find('/', 1); nSlash != std::string::npos;
         nSlash = sFolder.find('/', nSlash + 1)) {
        if (::mkdir(sFolder.substr(0, nSlash).c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return ::mkdir(sFolder.c_str(), 0700) == 0 || errno == EEXIST;
}

InstanceLock::Result Fail(std::string* psWhy, const char* szWhat)
{
    *psWhy = std::string(szWhat) + ": " + std::strerror(errno);
    return InstanceLock::Result::Failed;
}

}  // namespace

InstanceLock::~InstanceLock()
{
    if (m_nHandle >= 0) {
        ::close(static_cast<int>(m_nHandle));  // closing the last descriptor lets the lock go
    }
}

InstanceLock::Result InstanceLock::Take(const std::string& sFolder, std::string* psWhy)
{
    if (m_nHandle >= 0) {
        return Result::Held;
    }
    if (!MakeFolder(sFolder)) {
        return Fail(psWhy, "cannot create the folder");
    }
    const std::string sPath = sFolder + "/" + kFileName;
    // Never through a link, never blocking on a pipe someone put in its place. A lock file left in
    // a folder that has since become read-only still locks: flock needs no write access.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int nFd = ::open(sPath.c_str(), O_RDWR | O_CREAT | kFlags, 0600);
    if (nFd < 0 && (errno == EACCES || errno == EROFS)) {
        const int nWriteError = errno;
        nFd = ::open(sPath.c_str(), O_RDONLY | kFlags);
        errno = nFd < 0 ? nWriteError : errno;  // the reason is the folder's, not a missing file
    }
    if (nFd < 0) {
        return Fail(psWhy, "cannot open the lock file");
    }
    struct stat info {};
    if (::fstat(nFd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(nFd);
        *psWhy = sPath + " is not a regular file";
        return Result::Failed;
    }
    // flock belongs to the open file: a second open, in this process or another, is refused.
    if (::flock(nFd, LOCK_EX | LOCK_NB) != 0) {
        const int nError = errno;
        ::close(nFd);
        if (nError == EWOULDBLOCK) {
            return Result::HeldElsewhere;
        }
        errno = nError;
        return Fail(psWhy, "cannot lock the lock file");
    }
    m_nHandle = nFd;
    return Result::Held;
}
