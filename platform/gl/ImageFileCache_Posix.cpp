/*
 * Reads a file's identity, size and modification time with a single stat call, which serves as
 * both the quick and the whole stamp.
 */
#include "platform/gl/ImageFileCache.h"

#include <sys/stat.h>

bool ImageFileCache::ReadStamp(const char* szFile, FileStamp* pStamp)
{
    struct stat info {};
    // A failure leaves pStamp untouched; a symbolic link gives the stamp of its target.
    if (stat(szFile, &info) != 0) {
        return false;
    }
    pStamp->nDevice = static_cast<uint64_t>(info.st_dev);
    pStamp->nInode = static_cast<uint64_t>(info.st_ino);
    pStamp->nSize = static_cast<int64_t>(info.st_size);
    pStamp->nModifiedSeconds = static_cast<int64_t>(info.st_mtim.tv_sec);
    pStamp->nModifiedNanoseconds = static_cast<int64_t>(info.st_mtim.tv_nsec);
    return true;
}

// stat needs no open file and gives the whole stamp at once.
bool ImageFileCache::ReadSizeAndTime(const char* szFile, FileStamp* pStamp)
{
    return ReadStamp(szFile, pStamp);
}
