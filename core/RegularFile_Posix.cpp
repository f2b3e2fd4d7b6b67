#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

#include "core/RegularFile.h"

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
    const std::string sTooLarge = "is larger than " + std::to_string(nMaxBytes) + " bytes";
    if (static_cast<uintmax_t>(info.st_size) > nMaxBytes) {
        return Fail(psWhy, sTooLarge);
    }
    try {
        // The size is a hint only: the file may grow or shrink while it is read.
        pBytes->resize(static_cast<size_t>(info.st_size));
        size_t nDone = 0;
        for (;;) {
            if (nDone == pBytes->size()) {
                if (pBytes->size() >= nMaxBytes + 1) {
                    pBytes->clear();
                    return Fail(psWhy, sTooLarge);
                }
                pBytes->resize(std::min(nMaxBytes + 1, pBytes->size() + (size_t{1} << 16)));
            }
            const ssize_t nRead = ::read(file.Get(), pBytes->data() + nDone, pBytes->size() - nDone);
            if (nRead < 0) {
                if (errno == EINTR) {
                    continue;
                }
                const int nError = errno;
                pBytes->clear();
                return Fail(psWhy, std::string("read failed: ") + std::strerror(nError));
            }
            if (nRead == 0) {
                break;
            }
            nDone += static_cast<size_t>(nRead);
        }
        pBytes->resize(nDone);
        if (nDone > nMaxBytes) {
            pBytes->clear();
            return Fail(psWhy, sTooLarge);
        }
    } catch (const std::bad_alloc&) {
        pBytes->clear();
        pBytes->shrink_to_fit();
        return Fail(psWhy, "is too large to hold in memory");
    }
    return S_OK;
}

bool IsRegularFile(const std::string& sPath)
{
    struct stat info {};
    return ::stat(sPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
