#pragma once
// Decoded images with their mipmap chains, kept by file name while the file stays the same file
// (device, inode, size and modification time), so that pieces sharing a face decode it once.
// Every call may come from several threads at once; decoding runs outside the lock.
//
// A load looks a picture up many times (read ahead, peeked, loaded for each piece that shows it).
// The whole stamp is read once a load, at the first look-up of the file; later look-ups read only
// its size and time (on Windows without opening the file) and read the whole stamp again when
// those changed. A file replaced by one of the same size and time is told apart at the next load:
// Clear ends a load.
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
    // Whether a load holds anything (images or stamps) that Clear would let go.
    bool HoldsLoad() const;
    // How many times a whole stamp was read since the cache was made.
    size_t GetStampReads() const;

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
    // The whole stamp; on Windows it opens the file.
    static bool ReadStamp(const char* szFile, FileStamp* pStamp);
    // Only the size and modification time, without opening the file.
    static bool ReadSizeAndTime(const char* szFile, FileStamp* pStamp);
    static bool SameSizeAndTime(const FileStamp& a, const FileStamp& b);
    // The file's stamp as this load knows it: read whole at its first look-up, again when its
    // size or time changed.
    bool CurrentStamp(const char* szFile, FileStamp* pStamp) const;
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
    mutable std::mutex m_Mutex;  // guards the members below
    std::unordered_map<std::string, Entry> m_Entries;
    std::unordered_map<std::string, Failure> m_Failures;
    mutable std::unordered_map<std::string, FileStamp> m_LoadStamps;  // the whole stamps read this load
    mutable size_t m_nStampReads = 0;
};
