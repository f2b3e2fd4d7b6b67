#pragma once
// Decoded images with their mipmap chains, kept by file name while the file stays the same file
// (device, inode, size and modification time), so that pieces sharing a face decode it once.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/MipChain.h"
#include "platform/Status.h"

class ImageFileCache {
public:
    // The chain of szFile, decoded now or earlier. A file that cannot be read or decoded is never
    // kept: every call for it fails with DecodeImageFile's stderr line.
    Status Load(const char* szFile, std::shared_ptr<const MipChain>* ppChain);
    // Forgets every image (the chains already handed out stay valid with their holders).
    void Clear() { m_Entries.clear(); }
    size_t GetCount() const { return m_Entries.size(); }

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

    std::unordered_map<std::string, Entry> m_Entries;
};
