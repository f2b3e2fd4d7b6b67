#include "platform/gl/ImageFileCache.h"

#include <windows.h>

#include "core/WindowsText.h"

// The volume and file index stand for the device and inode; the last write time for the change time.
bool ImageFileCache::ReadStamp(const char* szFile, FileStamp* pStamp)
{
    const HANDLE hFile =
        ::CreateFileW(WideFromUtf8(szFile).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool bRead = ::GetFileInformationByHandle(hFile, &info) != 0;
    ::CloseHandle(hFile);
    if (!bRead) {
        return false;
    }
    const uint64_t nWritten = (static_cast<uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                              info.ftLastWriteTime.dwLowDateTime;  // in 100 ns since 1601
    pStamp->nDevice = info.dwVolumeSerialNumber;
    pStamp->nInode = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    pStamp->nSize =
        static_cast<int64_t>((static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    pStamp->nModifiedSeconds = static_cast<int64_t>(nWritten / 10000000u);
    pStamp->nModifiedNanoseconds = static_cast<int64_t>(nWritten % 10000000u) * 100;
    return true;
}
