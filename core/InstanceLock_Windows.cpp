#include <windows.h>

#include <string>

#include "core/InstanceLock.h"

namespace {

std::wstring Wide(const std::string& sText)
{
    const int nLength = MultiByteToWideChar(CP_UTF8, 0, sText.c_str(), -1, nullptr, 0);
    if (nLength <= 0) {
        return std::wstring();
    }
    std::wstring wsText(static_cast<size_t>(nLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, sText.c_str(), -1, wsText.data(), nLength);
    wsText.resize(static_cast<size_t>(nLength - 1));
    return wsText;
}

// The folder and every missing folder above it.
bool MakeFolder(const std::wstring& wsFolder)
{
    for (size_t nSlash = wsFolder.find_first_of(L"\\/", 3); nSlash != std::wstring::npos;
         nSlash = wsFolder.find_first_of(L"\\/", nSlash + 1)) {
        CreateDirectoryW(wsFolder.substr(0, nSlash).c_str(), nullptr);
    }
    return CreateDirectoryW(wsFolder.c_str(), nullptr) != 0 || GetLastError() == ERROR_ALREADY_EXISTS;
}

InstanceLock::Result Fail(std::string* psWhy, const char* szWhat)
{
    *psWhy = std::string(szWhat) + " (error " + std::to_string(GetLastError()) + ")";
    return InstanceLock::Result::Failed;
}

}  // namespace

InstanceLock::~InstanceLock()
{
    if (m_nHandle != -1) {
        CloseHandle(reinterpret_cast<HANDLE>(m_nHandle));  // the system lets the lock go with the handle
    }
}

InstanceLock::Result InstanceLock::Take(const std::string& sFolder, std::string* psWhy)
{
    if (m_nHandle != -1) {
        return Result::Held;
    }
    const std::wstring wsFolder = Wide(sFolder);
    if (!MakeFolder(wsFolder)) {
        return Fail(psWhy, "cannot create the folder");
    }
    const std::wstring wsPath = wsFolder + L"\\" + Wide(kFileName);
    const HANDLE hFile =
        CreateFileW(wsPath.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        return Fail(psWhy, "cannot open the lock file");
    }
    OVERLAPPED overlapped{};
    if (!LockFileEx(hFile, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &overlapped)) {
        const DWORD nError = GetLastError();
        CloseHandle(hFile);
        if (nError == ERROR_LOCK_VIOLATION || nError == ERROR_IO_PENDING) {
            return Result::HeldElsewhere;
        }
        SetLastError(nError);
        return Fail(psWhy, "cannot lock the lock file");
    }
    m_nHandle = reinterpret_cast<intptr_t>(hFile);
    return Result::Held;
}
