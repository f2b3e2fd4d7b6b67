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
    // kept: the first call for it fails with DecodeImageFile's stderr line, later ones fail without
    // a word (the two pieces of one face, a change of device) until the file changes.
    Status Load(const char* szFile, std::shared_ptr<const MipChain>* ppChain);
    // Decodes szFile ahead unless its image is kept already. A file that cannot be read or decoded
    // is left out without a line: a later Load tries it again and names it.
    void Prefetch(const char* szFile);
    // The chain kept for szFile, if one is kept for the file as it is now; nothing is decoded or said.
    std::shared_ptr<const MipChain> Peek(const char* szFile) const;
    // Forgets every image (the chains already handed out stay valid with their holders); the files
    // that failed stay remembered, so they are not named again.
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
    // A failure remembered for the file as it is now (stamped, or missing when not bStamped).
    bool HasFailed(const char* szFile, bool bStamped, const FileStamp& stamp) const;
    void RememberFailure(const char* szFile, bool bStamped, const FileStamp& stamp);

    struct Failure {
        bool bStamped = false;  // false: the file could not be examined (missing, say)
        FileStamp stamp;
    };
    mutable std::mutex m_Mutex;  // guards m_Entries and m_Failures
    std::unordered_map<std::string, Entry> m_Entries;
    std::unordered_map<std::string, Failure> m_Failures;
};
