/*
 * Opens and reads a file through a POSIX descriptor. Open examines the descriptor, not the path,
 * so the checks apply to the very file that Read will use, and Read passes each result through
 * Counted to enforce the limit.
 */
#include "core/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

FileStream::~FileStream()
{
    if (m_nHandle >= 0) {
        ::close(static_cast<int>(m_nHandle));
    }
}

Status FileStream::Open(const std::string& sPath, size_t nMaxBytes, std::string* psWhy)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int nFd = ::open(sPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (nFd < 0) {
        return Fail(psWhy, errno == EISDIR ? "is a directory"
                                           : std::string("cannot be opened: ") + std::strerror(errno));
    }
    // Stored before the checks, so the destructor closes the descriptor when one of them fails.
    m_nHandle = nFd;
    struct stat info {};
    if (::fstat(nFd, &info) != 0) {
        return Fail(psWhy, std::string("cannot be examined: ") + std::strerror(errno));
    }
    // Opening a folder read-only can succeed, so it is also caught here.
    if (S_ISDIR(info.st_mode)) {
        return Fail(psWhy, "is a directory");
    }
    if (!S_ISREG(info.st_mode)) {
        return Fail(psWhy, "is not a regular file");
    }
    if (static_cast<uintmax_t>(info.st_size) > nMaxBytes) {
        return Fail(psWhy, TooLarge(nMaxBytes));
    }
    m_nSize = static_cast<size_t>(info.st_size);
    m_nMaxBytes = nMaxBytes;
    return S_OK;
}

ptrdiff_t FileStream::Read(char* pBuffer, size_t nBytes, std::string* psWhy)
{
    if (m_nHandle < 0) {
        *psWhy = "read failed: not open";
        return -1;
    }
    ssize_t nRead = 0;
    do {
        // A signal may interrupt the read before any byte arrives; that is retried, not reported.
        nRead = ::read(static_cast<int>(m_nHandle), pBuffer, nBytes);
    } while (nRead < 0 && errno == EINTR);
    if (nRead < 0) {
        *psWhy = std::string("read failed: ") + std::strerror(errno);
    }
    // Zero and -1 pass through unchanged.
    return Counted(nRead, psWhy);
}
