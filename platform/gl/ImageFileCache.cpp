/*
 * Maps file names to decoded mipmap chains and uses an entry only while the file's stamp still
 * matches. Load, Peek and Prefetch get the stamp from CurrentStamp and then ask Find; on a miss
 * Load and Prefetch decode the file and Keep the chain under that stamp, and Load also consults
 * and records failures. One mutex guards the maps, and as it is not recursive, the helpers that
 * lock it must be called without it held.
 */
#include "platform/gl/ImageFileCache.h"

#include <string>
#include <utility>

bool ImageFileCache::Find(const char* szFile, const FileStamp& stamp,
                          std::shared_ptr<const MipChain>* ppChain) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Entries.find(szFile);
    if (it == m_Entries.end() || !(it->second.stamp == stamp)) {
        return false;
    }
    *ppChain = it->second.pChain;
    return true;
}

void ImageFileCache::Keep(const char* szFile, const FileStamp& stamp, std::shared_ptr<const MipChain> pChain)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Replaces a chain kept under an older stamp; its holders keep it alive through their own
    // pointers.
    m_Entries[szFile] = Entry{stamp, std::move(pChain)};
}

void ImageFileCache::Forget(const char* szFile)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entries.erase(szFile);
}

bool ImageFileCache::HasFailed(const char* szFile, bool bStamped, const FileStamp& stamp) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Failures.find(szFile);
    // A failure counts only for the same state of the file: one remembered without a stamp no
    // longer matches once the file can be stamped, so the file is tried again.
    return it != m_Failures.end() && it->second.bStamped == bStamped &&
           (!bStamped || it->second.stamp == stamp);
}

void ImageFileCache::RememberFailure(const char* szFile, bool bStamped, const FileStamp& stamp)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entries.erase(szFile);
    m_Failures[szFile] = Failure{bStamped, stamp};
}

bool ImageFileCache::SameSizeAndTime(const FileStamp& a, const FileStamp& b)
{
    return a.nSize == b.nSize && a.nModifiedSeconds == b.nModifiedSeconds &&
           a.nModifiedNanoseconds == b.nModifiedNanoseconds;
}

bool ImageFileCache::CurrentStamp(const char* szFile, FileStamp* pStamp) const
{
    FileStamp quick;
    if (!ReadSizeAndTime(szFile, &quick)) {
        return false;
    }
    {
        // This block ends the lock before ReadStamp goes to the file, so other threads need not
        // wait for the disk.
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto it = m_LoadStamps.find(szFile);
        if (it != m_LoadStamps.end() && SameSizeAndTime(it->second, quick)) {
            *pStamp = it->second;
            return true;
        }
    }
    if (!ReadStamp(szFile, pStamp)) {
        return false;
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_nStampReads;
    m_LoadStamps[szFile] = *pStamp;
    return true;
}

void ImageFileCache::Clear()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entries.clear();
    // With these gone, the next look-up of a file reads its whole stamp again.
    m_LoadStamps.clear();
}

bool ImageFileCache::HoldsLoad() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return !m_Entries.empty() || !m_LoadStamps.empty();
}

size_t ImageFileCache::GetStampReads() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nStampReads;
}

size_t ImageFileCache::GetCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Entries.size();
}

Status ImageFileCache::Load(const char* szFile, std::shared_ptr<const MipChain>* ppChain)
{
    ppChain->reset();
    FileStamp stamp;
    // Read before decoding: if the file's size or time changes meanwhile, the kept stamp no longer
    // matches and the next look-up decodes it again.
    const bool bStamped = CurrentStamp(szFile, &stamp);
    if (bStamped && Find(szFile, stamp, ppChain)) {
        return S_OK;
    }
    if (HasFailed(szFile, bStamped, stamp)) {
        return E_FAIL;  // named already
    }
    DecodedImage image;
    if (Failed(DecodeImageFile(szFile, &image))) {  // it names the file on stderr
        RememberFailure(szFile, bStamped, stamp);
        return E_FAIL;
    }
    auto pChain = std::make_shared<const MipChain>(BuildMipChain(std::move(image)));
    // Without a stamp a later change could not be noticed, so the chain goes to the caller only.
    if (bStamped) {
        Keep(szFile, stamp, pChain);
    }
    *ppChain = std::move(pChain);
    return S_OK;
}

std::shared_ptr<const MipChain> ImageFileCache::Peek(const char* szFile) const
{
    FileStamp stamp;
    std::shared_ptr<const MipChain> pChain;
    if (CurrentStamp(szFile, &stamp)) {
        // A miss leaves pChain null, which is then the answer.
        Find(szFile, stamp, &pChain);
    }
    return pChain;
}

void ImageFileCache::Prefetch(const char* szFile)
{
    FileStamp stamp;
    std::shared_ptr<const MipChain> pChain;
    if (!CurrentStamp(szFile, &stamp) || Find(szFile, stamp, &pChain)) {
        return;  // a file without a stamp would not be kept
    }
    DecodedImage image;
    std::string why;
    if (Failed(TryDecodeImageFile(szFile, &image, &why))) {
        return;
    }
    Keep(szFile, stamp, std::make_shared<const MipChain>(BuildMipChain(std::move(image))));
}
