#pragma once
// The read loop of ReadRegularFile, shared by its platform forms: a file's bytes read whole up to a
// limit, its size only a hint, so a file that grows while it is read is still refused past the limit.
#include <cstddef>
#include <functional>
#include <string>

#include "core/Status.h"

// Reads one chunk into pData (at most nSize bytes): the bytes read, 0 at the end, or -1 with
// *psWhy saying why ("read failed: ...").
using ReadChunk = std::function<long long(char* pData, size_t nSize, std::string* psWhy)>;

// Fills *pBytes through fnRead, nSizeHint bytes expected. On failure returns E_FAIL with *pBytes
// empty and *psWhy set ("is larger than N bytes", "is too large to hold in memory", fnRead's reason).
Status ReadBounded(const ReadChunk& fnRead, unsigned long long nSizeHint, size_t nMaxBytes,
                   std::string* pBytes, std::string* psWhy);
