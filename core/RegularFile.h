#pragma once
// Reading a whole data file safely. Every file the game reads is opened without blocking and
// checked to be a regular file before a byte is read, so a directory, a named pipe, a socket or a
// device in a file's place fails at once with a reason instead of hanging or throwing.
#include <cstddef>
#include <string>

#include "core/Status.h"

// Reads sPath whole into *pBytes. On failure returns E_FAIL, leaves *pBytes empty and puts a short
// reason in *psWhy ("is a directory", "is not a regular file", "cannot be opened: Permission
// denied", "is larger than N bytes", "read failed: Input/output error"). Never throws, never blocks.
Status ReadRegularFile(const std::string& sPath, std::string* pBytes, std::string* psWhy,
                       size_t nMaxBytes = size_t{1} << 30);

// True when sPath names a regular file (after following symbolic links).
bool IsRegularFile(const std::string& sPath);
