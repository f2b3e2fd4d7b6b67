#pragma once
// Reading a file that the game keeps beside its settings: only a regular file is read, never a
// FIFO or a device that could block the start-up, and never more than nMaxBytes.
#include <cstddef>
#include <string>

#include "core/Status.h"

// The whole file into *pBytes. On failure *psWhy says why ("No such file or directory", "not a
// regular file", "larger than N bytes").
Status ReadRegularFile(const std::string& sPath, std::string* pBytes, std::string* psWhy,
                       size_t nMaxBytes = 1u << 30);
