/*
 * Replaces a file on Windows by filling a new temporary in the same folder and moving it over the
 * target as the last step. WriteFileInPlace makes the folders, then the temporary, then writes,
 * flushes, closes and moves, and a failure after the temporary exists deletes it again.
 * RemoveStaleTemporaries clears what an interrupted run left, and KeepAsideInPlace falls back on
 * WriteFileInPlace when it cannot link. Paths are UTF-8 until each system call. Reasons travel
 * through GetLastError, so a failing step's code is read before another system call can overwrite
 * it.
 */
#include "core/AtomicFile.h"

#include <windows.h>

#include <atomic>
#include <cstring>

#include "core/FilePaths.h"
#include "core/WindowsText.h"

namespace {

// Owns a file handle for the length of one write.
class FileHandle {
public:
    explicit FileHandle(HANDLE hFile) : m_hFile(hFile) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE Get() const { return m_hFile; }
    bool IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
    // True when nothing was open or the close succeeded. The handle is forgotten even when closing
    // fails, so a second call or the destructor never closes it twice.
    bool Close()
    {
        const bool bClosed = !IsOpen() || ::CloseHandle(m_hFile) != 0;
        m_hFile = INVALID_HANDLE_VALUE;
        return bClosed;
    }

private:
    HANDLE m_hFile;
};

Status Fail(std::string* psWhy, const char* szWhat, DWORD nError)
{
    *psWhy = std::string(szWhat) + ": " + WindowsErrorText(nError);
    return E_FAIL;
}

// The end of the drive or share at the start of a path ("C:\", "\\server\share\"), where making
// folders begins.
size_t RootLength(const std::string& sPath)
{
    if (sPath.size() >= 2 && sPath[1] == ':') {
        // "C:\save" gives 3 and the drive-relative "C:save" gives 2.
        return sPath.size() >= 3 && std::strchr(kPathSeparators, sPath[2]) != nullptr ? 3 : 2;
    }
    if (sPath.size() >= 2 && std::strchr(kPathSeparators, sPath[0]) &&
        std::strchr(kPathSeparators, sPath[1])) {
        // For "\\srv\share\a\f" the server ends at 5 and the share at 11, so the root is 12 long.
        // A path that stops at the share counts as root entirely, and no folder is made for it.
        const size_t nServer = sPath.find_first_of(kPathSeparators, 2);
        const size_t nShare =
            nServer == std::string::npos ? nServer : sPath.find_first_of(kPathSeparators, nServer + 1);
        return nShare == std::string::npos ? sPath.size() : nShare + 1;
    }
    return 0;
}

bool MakeParentDirectories(const std::string& sFilePath, DWORD* pnError)
{
    // Starting one past the root keeps the root itself, or an empty name before a leading
    // separator, from being created. "C:\a\b\f.txt" makes "C:\a" and then "C:\a\b"; the file name
    // has no separator after it and is left out.
    for (size_t nSlash = sFilePath.find_first_of(kPathSeparators, RootLength(sFilePath) + 1);
         nSlash != std::string::npos; nSlash = sFilePath.find_first_of(kPathSeparators, nSlash + 1)) {
        const std::wstring sDir = WideFromUtf8(sFilePath.substr(0, nSlash));
        if (!::CreateDirectoryW(sDir.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
            *pnError = ::GetLastError();
            return false;
        }
    }
    return true;
}

bool WriteAll(HANDLE hFile, const std::string& sBytes)
{
    size_t nDone = 0;
    while (nDone < sBytes.size()) {
        // WriteFile takes a 32-bit count, so larger contents go out in pieces of at most 1 GiB;
        // 2.5 GiB takes at least three writes.
        const DWORD nChunk = static_cast<DWORD>(std::min<size_t>(sBytes.size() - nDone, 1u << 30));
        DWORD nWritten = 0;
        if (!::WriteFile(hFile, sBytes.data() + nDone, nChunk, &nWritten, nullptr)) {
            return false;
        }
        nDone += nWritten;
    }
    return true;
}

// Six letters or digits that differ between processes, threads and calls.
std::string TemporarySuffix(unsigned nAttempt)
{
    static std::atomic<unsigned> s_nCalls{0};
    LARGE_INTEGER ticks{};
    ::QueryPerformanceCounter(&ticks);
    // Time, process, thread, call count and attempt are all mixed in, so two callers at the same
    // tick still start from different values.
    unsigned long long nMix = static_cast<unsigned long long>(ticks.QuadPart) * 0x9E3779B97F4A7C15ull;
    nMix ^= (static_cast<unsigned long long>(::GetCurrentProcessId()) << 32) ^ ::GetCurrentThreadId();
    nMix ^= (static_cast<unsigned long long>(s_nCalls.fetch_add(1)) << 16) ^ nAttempt;
    constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string sSuffix;
    for (size_t i = 0; i < kAtomicTempSuffix; ++i) {
        nMix = nMix * 6364136223846793005ull + 1442695040888963407ull;
        // The low bits of a multiply-and-add sequence repeat quickly, so the letter is picked from
        // the higher ones. The size less one leaves out the terminating zero, giving 62
        // characters.
        sSuffix += kLetters[(nMix >> 33) % (sizeof(kLetters) - 1)];
    }
    return sSuffix;
}

// Creates a new temporary beside sPath; never opens one that is already there.
HANDLE CreateTemporary(const std::string& sPath, std::string* psTemp)
{
    for (unsigned nAttempt = 0; nAttempt < 100; ++nAttempt) {
        *psTemp = sPath + "." + TemporarySuffix(nAttempt);
        // CREATE_NEW makes the existence check and the creation one step. Share mode 0 keeps
        // everyone else from opening the file until it is closed.
        const HANDLE hFile = ::CreateFileW(WideFromUtf8(*psTemp).c_str(), GENERIC_WRITE, 0, nullptr,
                                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Only a taken name is worth another suffix; any other error would come back each time, so
        // it goes to the caller with GetLastError still describing it.
        if (hFile != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) {
            return hFile;
        }
    }
    ::SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

}  // namespace

Status WriteFileInPlace(const std::string& sPath, const std::string& sBytes, std::string* psWhy)
{
    DWORD nError = 0;
    if (!MakeParentDirectories(sPath, &nError)) {
        return Fail(psWhy, "cannot create its folder", nError);
    }
    std::string sTemp;
    FileHandle file(CreateTemporary(sPath, &sTemp));
    if (!file.IsOpen()) {
        return Fail(psWhy, "cannot create the temporary file", ::GetLastError());
    }
    const std::wstring sWideTemp = WideFromUtf8(sTemp);
    // The order matters: the data is flushed before the move makes it visible under the real name,
    // and the handle is closed because an unshared open file cannot be moved or deleted.
    if (!WriteAll(file.Get(), sBytes) || !::FlushFileBuffers(file.Get()) || !file.Close()) {
        // The reason is taken before Close and DeleteFileW, which may change the last error.
        const Status hr = Fail(psWhy, "cannot write the temporary file", ::GetLastError());
        file.Close();
        ::DeleteFileW(sWideTemp.c_str());
        return hr;
    }
    // WRITE_THROUGH makes the call return only once the move has reached the disk, so no separate
    // folder sync follows.
    if (!::MoveFileExW(sWideTemp.c_str(), WideFromUtf8(sPath).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const Status hr = Fail(psWhy, "cannot replace the file", ::GetLastError());
        ::DeleteFileW(sWideTemp.c_str());
        return hr;
    }
    return S_OK;
}

int RemoveStaleTemporaries(const std::string& sFolder, const std::string& sFileName)
{
    WIN32_FIND_DATAW entry{};
    // The pattern is only a coarse filter: it also finds names such as "x.dat.bad", so each one is
    // checked again below before it is deleted.
    const HANDLE hFind = ::FindFirstFileW(WideFromUtf8(JoinPath(sFolder, sFileName + ".*")).c_str(), &entry);
    if (hFind == INVALID_HANDLE_VALUE) {
        return 0;
    }
    int nRemoved = 0;
    do {
        const std::string sName = Utf8FromWide(entry.cFileName);
        // Only our own kind of file: never a folder or a link someone made with a look-alike name.
        if (!IsAtomicTemporaryName(sName.c_str(), sFileName) ||
            (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
            continue;
        }
        // A file that cannot be deleted, perhaps because it is still open, is passed over and not
        // counted.
        if (::DeleteFileW(WideFromUtf8(JoinPath(sFolder, sName)).c_str())) {
            ++nRemoved;
        }
    } while (::FindNextFileW(hFind, &entry));
    ::FindClose(hFind);
    return nRemoved;
}

std::string KeepAsideInPlace(const std::string& sPath, const std::string& sBytes, bool bBytesRead,
                             std::string* psWhy)
{
    const std::wstring sWidePath = WideFromUtf8(sPath);
    int n = 0;
    for (std::string sBad = FreeBadName(sPath, 0, &n); !sBad.empty(); sBad = FreeBadName(sPath, n + 1, &n)) {
        const std::wstring sWideBad = WideFromUtf8(sBad);
        // A hard link keeps the contents under the new name without copying, and sPath stays in
        // place.
        if (::CreateHardLinkW(sWideBad.c_str(), sWidePath.c_str(), nullptr)) {
            return sBad;
        }
        // Something took the name after FreeBadName found it free; the search goes on from the
        // next number, so the loop ends once the names run out.
        if (::GetLastError() == ERROR_ALREADY_EXISTS) {
            continue;
        }
        if (bBytesRead) {
            return Succeeded(WriteFileInPlace(sBad, sBytes, psWhy)) ? sBad : std::string();
        }
        // Without the replace flag the move fails if the name has been taken meanwhile, so an
        // earlier kept file is not overwritten.
        if (::MoveFileExW(sWidePath.c_str(), sWideBad.c_str(), 0)) {
            return sBad;
        }
        *psWhy = WindowsErrorText(::GetLastError());
        return std::string();
    }
    *psWhy = kAllBadNamesTaken;
    return std::string();
}
