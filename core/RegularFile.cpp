/*
 * Opens the file under the size cap, then lets ReadBounded pull the bytes through a callback on
 * the open stream.
 */
#include "core/RegularFile.h"

#include "core/BoundedRead.h"
#include "core/FileStream.h"

Status ReadRegularFile(const std::string& sPath, std::string* pBytes, std::string* psWhy, size_t nMaxBytes)
{
    // Cleared first, so a failed open leaves it empty.
    pBytes->clear();
    FileStream file;
    if (Failed(file.Open(sPath, nMaxBytes, psWhy))) {
        return E_FAIL;
    }
    return ReadBounded(
        [&file](char* pData, size_t nSize, std::string* psReason) -> long long {
            return file.Read(pData, nSize, psReason);
        },
        file.Size(), nMaxBytes, pBytes, psWhy);
}
