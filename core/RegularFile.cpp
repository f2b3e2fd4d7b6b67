#include "core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
// Closes the descriptor on every path.
class FileDescriptor {
public:
    explicit FileDescriptor(int nFd) : m_nFd(nFd) {}
    ~FileDescriptor()
    {
        if (m_nFd >= 0) {
            ::close(m_nFd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_nFd; }

private:
    int m_nFd;
};

Status Refuse(std::string* psWhy, const std::string& sWhy)
{
    if (psWhy != nullptr) {
        *psWhy = sWhy;
    }
    return E_FAIL;
}
}  // namespace

Status ReadRegularFile(const std::string& sPath, std::string* pBytes, std::string* psWhy, size_t nMaxBytes)
{
    pBytes->clear();
    // Non-blocking, so that opening a FIFO put in the file's place does not wait for a writer.
    const FileDescriptor fd(::open(sPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) {
        return Refuse(psWhy, std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        return Refuse(psWhy, std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return Refuse(psWhy, "not a regular file");
    }
    if (static_cast<unsigned long long>(info.st_size) > nMaxBytes) {
        return Refuse(psWhy, "larger than " + std::to_string(nMaxBytes) + " bytes");
    }
    char aBuffer[8192];
    for (;;) {
        const ssize_t nRead = ::read(fd.Get(), aBuffer, sizeof(aBuffer));
        if (nRead < 0 && errno == EINTR) {
            continue;
        }
        if (nRead < 0) {
            return Refuse(psWhy, std::strerror(errno));
        }
        if (nRead == 0) {
            return S_OK;
        }
        if (pBytes->size() + static_cast<size_t>(nRead) > nMaxBytes) {
            pBytes->clear();
            return Refuse(psWhy, "larger than " + std::to_string(nMaxBytes) + " bytes");
        }
        pBytes->append(aBuffer, static_cast<size_t>(nRead));
    }
}
