#include "core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/BoundedRead.h"

namespace {

// Owns a descriptor for the length of one read.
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

Status Fail(std::string* psWhy, std::string sWhy)
{
    *psWhy = std::move(sWhy);
    return E_FAIL;
}

}  // namespace

Status ReadRegularFile(const std::string& sPath, std::string* pBytes, std::string* psWhy, size_t nMaxBytes)
{
    pBytes->clear();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    const FileDescriptor file(::open(sPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) {
        return Fail(psWhy, errno == EISDIR ? "is a directory"
                                           : std::string("cannot be opened: ") + std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        return Fail(psWhy, std::string("cannot be examined: ") + std::strerror(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        return Fail(psWhy, "is a directory");
    }
    if (!S_ISREG(info.st_mode)) {
        return Fail(psWhy, "is not a regular file");
    }
    return ReadBounded(
        [&file](char* pData, size_t nSize, std::string* psReason) -> long long {
            ssize_t nRead = 0;
            do {
                nRead = ::read(file.Get(), pData, nSize);
            } while (nRead < 0 && errno == EINTR);
            if (nRead < 0) {
                *psReason = std::string("read failed: ") + std::strerror(errno);
            }
            return nRead;
        },
        static_cast<unsigned long long>(info.st_size), nMaxBytes, pBytes, psWhy);
}

bool IsRegularFile(const std::string& sPath)
{
    struct stat info {};
    return ::stat(sPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
