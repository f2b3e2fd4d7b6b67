#pragma once
// A data file read from its start to its end in pieces, for a reader that need not hold it whole.
// It is opened without blocking and checked to be a regular file before a byte is read, so a
// directory, a named pipe, a socket or a device in a file's place fails at once with a reason
// instead of hanging. ReadRegularFile reads through it.
// One form per platform: FileStream_Posix.cpp, FileStream_Windows.cpp.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Status.h"

class FileStream {
public:
    FileStream() = default;
    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Opens sPath for reading. E_FAIL with *psWhy ("is a directory", "is not a regular file",
    // "cannot be opened: Permission denied", "is larger than N bytes") when it cannot be read.
    Status Open(const std::string& sPath, size_t nMaxBytes, std::string* psWhy);
    // The file's size when it was opened: a hint only, as the file may change while it is read.
    size_t Size() const { return m_nSize; }
    // Reads up to nBytes into pBuffer: how many were read, 0 at the end, -1 with *psWhy on a failure
    // ("read failed: ...", or "is larger than N bytes" once more than nMaxBytes came).
    ptrdiff_t Read(char* pBuffer, size_t nBytes, std::string* psWhy);

private:
    // Shared by the forms (FileStream.cpp).
    static Status Fail(std::string* psWhy, std::string sWhy);
    static std::string TooLarge(size_t nMaxBytes);
    // nRead bytes more read (or the read's failure, -1): more than nMaxBytes in all fails.
    ptrdiff_t Counted(ptrdiff_t nRead, std::string* psWhy);

    intptr_t m_nHandle = -1;
    size_t m_nSize = 0;
    size_t m_nMaxBytes = 0;
    size_t m_nRead = 0;
};
