#pragma once
// Decoded images with their mipmap chains, kept by file name while the file stays the same file
// (device, inode, size and modification time), so that pieces sharing a face decode it once.
// Every call may come from several threads at once; decoding runs outside the lock.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "core/Status.h"
#include "platform/gl/MipChain.h"

class ImageFileCache {
public:
    // The chain of szFile, decoded now or earlier. A file that cannot be read or decoded is never
    // kept: every call for it fails with DecodeImageFile's stderr line.
    Status Load(const char* szFile, std::shared_ptr<const MipChain>* ppChain);
    // Decodes szFile ahead unless its image is kept already. A file that cannot be read or decoded
    // is left out without a line: a later Load tries it again and names it.
    void Prefetch(const char* szFile);
    // The chain kept for szFile, if one is kept for the file as it is now; nothing is decoded or said.
    std::shared_ptr<const MipChain> Peek(const char* szFile) const;
    // Forgets every image (the chains already handed out stay valid with their holders).
    void Clear();
    size_t GetCount() const;

private:
    struct FileStamp {
        uint64_t nDevice = 0;
        uint64_t nInode = 0;
        int64_t nSize = 0;
        int64_t nModifiedSeconds = 0;
        int64_t nModifiedNanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };
    struct Entry {
        FileStamp stamp;
        std::shared_ptr<const MipChain> pChain;
    };
    static bool ReadStamp(const char* szFile, FileStamp* pStamp);
    bool Find(const char* szFile, const FileStamp& stamp, std::shared_ptr<const MipChain>* ppChain) const;
    void Keep(const char* szFile, const FileStamp& stamp, std::shared_ptr<const MipChain> pChain);
    void Forget(const char* szFile);

    mutable std::mutex m_Mutex;  // guards m_Entries
    std::unordered_map<std::string, Entry> m_Entries;
};
