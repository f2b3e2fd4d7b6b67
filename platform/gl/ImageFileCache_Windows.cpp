#include "platform/gl/ImageFileCache.h"

#include <windows.h>

#include "core/WindowsText.h"

namespace {

void SetSizeAndTime(DWORD nSizeHigh, DWORD nSizeLow, const FILETIME& written, int64_t* pSize,
                    int64_t* pSeconds, int64_t* pNanoseconds)
{
    const uint64_t nWritten = (static_cast<uint64_t>(written.dwHighDateTime) << 32) |
                              written.dwLowDateTime;  // in 100 ns since 1601
    *pSize = static_cast<int64_t>((static_cast<uint64_t>(nSizeHigh) << 32) | nSizeLow);
    *pSeconds = static_cast<int64_t>(nWritten / 10000000u);
    *pNanoseconds = static_cast<int64_t>(nWritten % 10000000u) * 100;
}

}  // namespace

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
    pStamp->nDevice = info.dwVolumeSerialNumber;
    pStamp->nInode = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    SetSizeAndTime(info.nFileSizeHigh, info.nFileSizeLow, info.ftLastWriteTime, &pStamp->nSize,
                   &pStamp->nModifiedSeconds, &pStamp->nModifiedNanoseconds);
    return true;
}

// The attributes are read by name: no handle is opened (under wine, no round trip to its server).
bool ImageFileCache::ReadSizeAndTime(const char* szFile, FileStamp* pStamp)
{
    WIN32_FILE_ATTRIBUTE_DATA info{};
    if (!::GetFileAttributesExW(WideFromUtf8(szFile).c_str(), GetFileExInfoStandard, &info)) {
        return false;
    }
    SetSizeAndTime(info.nFileSizeHigh, info.nFileSizeLow, info.ftLastWriteTime, &pStamp->nSize,
                   &pStamp->nModifiedSeconds, &pStamp->nModifiedNanoseconds);
    return true;
}
