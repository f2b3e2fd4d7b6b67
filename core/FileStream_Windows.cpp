#include "core/FileStream.h"

#include <windows.h>

#include <algorithm>

#include "core/WindowsText.h"

FileStream::~FileStream()
{
    if (m_nHandle != -1) {
        ::CloseHandle(reinterpret_cast<HANDLE>(m_nHandle));
    }
}

Status FileStream::Open(const std::string& sPath, size_t nMaxBytes, std::string* psWhy)
{
    // Opened without taking the file from anyone else. FILE_FLAG_BACKUP_SEMANTICS lets a folder be
    // opened too, so that it is named as a folder rather than as a refused file.
    const HANDLE hFile = ::CreateFileW(
        WideFromUtf8(sPath).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        return Fail(psWhy, "cannot be opened: " + WindowsErrorText(::GetLastError()));
    }
    m_nHandle = reinterpret_cast<intptr_t>(hFile);
    // A pipe, a console or a device answers reads only when something writes: never read one.
    if (::GetFileType(hFile) != FILE_TYPE_DISK) {
        return Fail(psWhy, "is not a regular file");
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(hFile, &info)) {
        return Fail(psWhy, "cannot be examined: " + WindowsErrorText(::GetLastError()));
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return Fail(psWhy, "is a directory");
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0) {
        return Fail(psWhy, "is not a regular file");
    }
    const uint64_t nSize = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (nSize > nMaxBytes) {
        return Fail(psWhy, TooLarge(nMaxBytes));
    }
    m_nSize = static_cast<size_t>(nSize);
    m_nMaxBytes = nMaxBytes;
    return S_OK;
}

ptrdiff_t FileStream::Read(char* pBuffer, size_t nBytes, std::string* psWhy)
{
    DWORD nRead = 0;
    if (m_nHandle == -1) {
        *psWhy = "read failed: not open";
        return -1;
    }
    if (!::ReadFile(reinterpret_cast<HANDLE>(m_nHandle), pBuffer,
                    static_cast<DWORD>(std::min<size_t>(nBytes, 1u << 30)), &nRead, nullptr)) {
        *psWhy = "read failed: " + WindowsErrorText(::GetLastError());
        return -1;
    }
    return Counted(static_cast<ptrdiff_t>(nRead), psWhy);
}
