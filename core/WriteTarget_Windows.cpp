#include "core/WriteTarget.h"

#include <windows.h>

#include <string>
#include <vector>

#include "core/WindowsText.h"

namespace {

bool CannotFollow(std::string* psWhy)
{
    *psWhy = "is a symbolic link that cannot be followed (" + WindowsErrorText(::GetLastError()) + ")";
    return false;
}

// The final path of an open file, without the \\?\ the system puts before it.
std::wstring FinalPath(HANDLE hFile)
{
    std::vector<wchar_t> aBuffer(MAX_PATH);
    DWORD nLength = ::GetFinalPathNameByHandleW(hFile, aBuffer.data(), static_cast<DWORD>(aBuffer.size()),
                                                FILE_NAME_NORMALIZED);
    if (nLength >= aBuffer.size()) {
        aBuffer.resize(nLength + 1);
        nLength = ::GetFinalPathNameByHandleW(hFile, aBuffer.data(), static_cast<DWORD>(aBuffer.size()),
                                              FILE_NAME_NORMALIZED);
    }
    if (nLength == 0 || nLength >= aBuffer.size()) {
        return std::wstring();
    }
    std::wstring sPath(aBuffer.data(), nLength);
    // The final path comes as \\?\C:\... (or \\?\UNC\server\share\... for a network share).
    if (sPath.rfind(L"\\\\?\\UNC\\", 0) == 0) {
        return L"\\\\" + sPath.substr(8);
    }
    return sPath.rfind(L"\\\\?\\", 0) == 0 ? sPath.substr(4) : sPath;
}

}  // namespace

// A link whose file is not there cannot be followed here: only an existing file has a final path.
bool FindWriteTarget(const std::string& sPath, std::string* psTarget, std::string* psWhy)
{
    const std::wstring sWidePath = WideFromUtf8(sPath);
    const DWORD nAttributes = ::GetFileAttributesW(sWidePath.c_str());
    if (nAttributes == INVALID_FILE_ATTRIBUTES || (nAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        *psTarget = sPath;  // a plain file, or none yet: written where it is named
        return true;
    }
    // Opening without FILE_FLAG_OPEN_REPARSE_POINT follows the link to the file it names.
    const HANDLE hFile =
        ::CreateFileW(sWidePath.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        return CannotFollow(psWhy);
    }
    const std::wstring sTarget = FinalPath(hFile);
    if (sTarget.empty()) {
        CannotFollow(psWhy);
        ::CloseHandle(hFile);
        return false;
    }
    ::CloseHandle(hFile);
    *psTarget = Utf8FromWide(sTarget);
    return true;
}
