#include "core/RegularFile.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "core/BoundedRead.h"
#include "core/WindowsText.h"

namespace {

// Owns a handle for the length of one read.
class FileHandle {
public:
    explicit FileHandle(HANDLE hFile) : m_hFile(hFile) {}
    ~FileHandle()
    {
        if (m_hFile != INVALID_HANDLE_VALUE) {
            ::CloseHandle(m_hFile);
        }
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE Get() const { return m_hFile; }

private:
    HANDLE m_hFile;
};

Status Fail(std::string* psWhy, std::string sWhy)
{
    *psWhy = std::move(sWhy);
    return E_FAIL;
}

// Opens for reading without taking the file from anyone else. FILE_FLAG_BACKUP_SEMANTICS lets a
// folder be opened too, so that it is named as a folder rather than as a refused file.
HANDLE OpenForReading(const std::string& sPath)
{
    return ::CreateFileW(WideFromUtf8(sPath).c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

Status ReadRegularFile(const std::string& sPath, std::string* pBytes, std::string* psWhy, size_t nMaxBytes)
{
    pBytes->clear();
    const FileHandle file(OpenForReading(sPath));
    if (file.Get() == INVALID_HANDLE_VALUE) {
        return Fail(psWhy, "cannot be opened: " + WindowsErrorText(::GetLastError()));
    }
    // A pipe, a console or a device answers reads only when something writes: never read one.
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK) {
        return Fail(psWhy, "is not a regular file");
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.Get(), &info)) {
        return Fail(psWhy, "cannot be examined: " + WindowsErrorText(::GetLastError()));
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return Fail(psWhy, "is a directory");
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0) {
        return Fail(psWhy, "is not a regular file");
    }
    const uint64_t nSize = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return ReadBounded(
        [&file](char* pData, size_t nWant, std::string* psReason) -> long long {
            DWORD nRead = 0;
            if (!::ReadFile(file.Get(), pData, static_cast<DWORD>(std::min<size_t>(nWant, 1u << 30)), &nRead,
                            nullptr)) {
                *psReason = "read failed: " + WindowsErrorText(::GetLastError());
                return -1;
            }
            return nRead;
        },
        nSize, nMaxBytes, pBytes, psWhy);
}

bool IsRegularFile(const std::string& sPath)
{
    const DWORD nAttributes = ::GetFileAttributesW(WideFromUtf8(sPath).c_str());
    return nAttributes != INVALID_FILE_ATTRIBUTES &&
           (nAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}
