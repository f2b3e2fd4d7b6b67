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
    return it != m_Failures.end() && it->second.bStamped == bStamped &&
           (!bStamped || it->second.stamp == stamp);
}

void ImageFileCache::RememberFailure(const char* szFile, bool bStamped, const FileStamp& stamp)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entries.erase(szFile);
    m_Failures[szFile] = Failure{bStamped, stamp};
}

void ImageFileCache::Clear()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entries.clear();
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
    const bool bStamped = ReadStamp(szFile, &stamp);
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
    if (ReadStamp(szFile, &stamp)) {
        Find(szFile, stamp, &pChain);
    }
    return pChain;
}

void ImageFileCache::Prefetch(const char* szFile)
{
    FileStamp stamp;
    std::shared_ptr<const MipChain> pChain;
    if (!ReadStamp(szFile, &stamp) || Find(szFile, stamp, &pChain)) {
        return;  // a file without a stamp would not be kept
    }
    DecodedImage image;
    std::string why;
    if (Failed(TryDecodeImageFile(szFile, &image, &why))) {
        return;
    }
    Keep(szFile, stamp, std::make_shared<const MipChain>(BuildMipChain(std::move(image))));
}
