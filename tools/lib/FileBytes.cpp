/*
 * Replaces a file's contents in binary mode and reports failure once.
 */
#include "tools/lib/FileBytes.h"

#include <cstdio>

bool WriteFileBytes(const std::string& sPath, const void* pData, size_t nSize)
{
    std::FILE* pFile = std::fopen(sPath.c_str(), "wb");
    bool bOk = pFile && std::fwrite(pData, 1, nSize, pFile) == nSize;
    if (pFile) {
        // fclose flushes buffered bytes, and standing first it runs even after a short write.
        bOk = std::fclose(pFile) == 0 && bOk;
    }
    if (!bOk) {
        std::fprintf(stderr, "%s: cannot be written\n", sPath.c_str());
    }
    return bOk;
}
