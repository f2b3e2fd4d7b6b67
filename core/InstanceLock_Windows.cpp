/*
 * Creates the folder chain, opens or creates the lock file and takes an exclusive lock on it
 * without waiting. The open handle then carries the lock until the destructor closes it. m_nHandle
 * is set only once the lock is held.
 */
#include "core/InstanceLock.h"

#include <windows.h>

#include <string>

#include "core/WindowsText.h"

namespace {

// The folder and every missing folder above it.
bool MakeFolder(const std::wstring& wsFolder)
{
    // Starts at index 3 to step over a drive prefix: for C:\a\b it creates C:\a here and C:\a\b
    // below. Failures here are ignored, as a parent may already exist; the last call decides.
    for (size_t nSlash = wsFolder.find_first_of(L"\\/", 3); nSlash != std::wstring::npos;
         nSlash = wsFolder.find_first_of(L"\\/", nSlash + 1)) {
        CreateDirectoryW(wsFolder.substr(0, nSlash).c_str(), nullptr);
    }
    return CreateDirectoryW(wsFolder.c_str(), nullptr) != 0 || GetLastError() == ERROR_ALREADY_EXISTS;
}

InstanceLock::Result Fail(std::string* psWhy, const char* szWhat)
{
    *psWhy = std::string(szWhat) + ": " + WindowsErrorText(::GetLastError());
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
    const std::wstring wsFolder = WideFromUtf8(sFolder);
    if (!MakeFolder(wsFolder)) {
        return Fail(psWhy, "cannot create the folder");
    }
    const std::wstring wsPath = wsFolder + L"\\" + WideFromUtf8(kFileName);
    // Sharing lets a second copy open the file too and reach the lock, so that it reports
    // HeldElsewhere rather than a failed open.
    const HANDLE hFile =
        CreateFileW(wsPath.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        return Fail(psWhy, "cannot open the lock file");
    }
    OVERLAPPED overlapped{};
    if (!LockFileEx(hFile, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &overlapped)) {
        // Saved because CloseHandle may change the last error, which Fail reads.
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
