/*
 * Answers path questions through the wide Windows calls, converting from and to UTF-8 at each one.
 * The two folder queries size their buffers differently, as one call reports the length needed and
 * the other only fills what it is given.
 */
#include "core/FilePaths.h"

#include <windows.h>

#include "core/WindowsText.h"

const char kPathSeparators[] = "\\/";
const char kPreferredSeparator = '\\';

bool PathExists(const std::string& sPath)
{
    if (::GetFileAttributesW(WideFromUtf8(sPath).c_str()) != INVALID_FILE_ATTRIBUTES) {
        return true;
    }
    const DWORD nError = ::GetLastError();
    // A failure other than absence, such as denied access, counts as something standing there.
    return nError != ERROR_FILE_NOT_FOUND && nError != ERROR_PATH_NOT_FOUND;
}

bool RemoveFile(const std::string& sPath, std::string* psWhy)
{
    if (::DeleteFileW(WideFromUtf8(sPath).c_str())) {
        return true;
    }
    const DWORD nError = ::GetLastError();
    if (nError == ERROR_FILE_NOT_FOUND || nError == ERROR_PATH_NOT_FOUND) {
        return true;
    }
    *psWhy = WindowsErrorText(nError);
    return false;
}

bool ChangeFolder(const std::string& sPath)
{
    return ::SetCurrentDirectoryW(WideFromUtf8(sPath).c_str()) != 0;
}

std::string WorkingFolder()
{
    // This length includes the terminating zero; the one returned by the successful second call
    // does not.
    const DWORD nLength = ::GetCurrentDirectoryW(0, nullptr);
    if (nLength == 0) {
        return std::string();
    }
    std::wstring sFolder(nLength, L'\0');
    const DWORD nWritten = ::GetCurrentDirectoryW(nLength, sFolder.data());
    // A result that does not fit means the folder changed to a longer one between the calls, and
    // the answer is then empty.
    sFolder.resize(nWritten < nLength ? nWritten : 0);
    return Utf8FromWide(sFolder);
}

std::string ProgramFolder()
{
    std::wstring sProgram(MAX_PATH, L'\0');
    for (;;) {
        const DWORD nLength =
            ::GetModuleFileNameW(nullptr, sProgram.data(), static_cast<DWORD>(sProgram.size()));
        if (nLength == 0) {
            return std::string();
        }
        // A truncated name returns the full buffer size, so only a smaller length is complete; the
        // buffer grows from 260 to 520 and on.
        if (nLength < sProgram.size()) {
            sProgram.resize(nLength);
            break;
        }
        sProgram.resize(sProgram.size() * 2);  // a long path: try a larger buffer
    }
    const size_t nSlash = sProgram.find_last_of(L"\\/");
    return nSlash == std::wstring::npos ? std::string() : Utf8FromWide(sProgram.substr(0, nSlash));
}
