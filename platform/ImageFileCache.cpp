/*
 * Serves mipmap chains by file name and decodes again only when the file's stamp has changed. Load
 * takes the stamp first, answers from the map on a match, and otherwise decodes the file, builds
 * its chain and replaces the entry.
 */
#include "platform/ImageFileCache.h"

#include <sys/stat.h>

#include <utility>

bool ImageFileCache::ReadStamp(const char* szFile, FileStamp* pStamp)
{
    struct stat info {};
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

Status ImageFileCache::Load(const char* szFile, std::shared_ptr<const MipChain>* ppChain)
{
    ppChain->reset();
    FileStamp stamp;
    // Taken before decoding: if the file is rewritten meanwhile, the entry carries the old stamp
    // and the next call decodes again.
    const bool bStamped = ReadStamp(szFile, &stamp);
    if (bStamped) {
        const auto it = m_Entries.find(szFile);
        if (it != m_Entries.end() && it->second.stamp == stamp) {
            *ppChain = it->second.pChain;
            return S_OK;
        }
    }
    DecodedImage image;
    if (Failed(DecodeImageFile(szFile, &image))) {  // it names the file on stderr
        m_Entries.erase(szFile);
        return E_FAIL;
    }
    auto pChain = std::make_shared<const MipChain>(BuildMipChain(std::move(image)));
    // Without a stamp a later change could not be noticed, so the chain is returned but not kept.
    if (bStamped) {
        m_Entries[szFile] = Entry{stamp, pChain};
    }
    *ppChain = std::move(pChain);
    return S_OK;
}
