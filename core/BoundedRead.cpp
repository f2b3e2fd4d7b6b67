#include "core/BoundedRead.h"

#include <algorithm>
#include <new>

namespace {

// What a read past the expected end may take at a time.
constexpr size_t kGrowth = size_t{1} << 16;

Status Fail(std::string* pBytes, std::string* psWhy, std::string sWhy)
{
    pBytes->clear();
    *psWhy = std::move(sWhy);
    return E_FAIL;
}

}  // namespace

Status ReadBounded(const ReadChunk& fnRead, unsigned long long nSizeHint, size_t nMaxBytes,
                   std::string* pBytes, std::string* psWhy)
{
    const std::string sTooLarge = "is larger than " + std::to_string(nMaxBytes) + " bytes";
    if (nSizeHint > nMaxBytes) {
        return Fail(pBytes, psWhy, sTooLarge);
    }
    try {
        // The size is a hint only: the file may grow or shrink while it is read. The room for the
        // read that finds the end is taken at once, so the end is found without moving the bytes
        // read so far (which for a large file would hold it twice for a moment).
        const size_t nSize = static_cast<size_t>(nSizeHint);
        pBytes->reserve(std::min(nMaxBytes + 1, nSize + kGrowth));
        pBytes->resize(nSize);
        size_t nDone = 0;
        for (;;) {
            if (nDone == pBytes->size()) {
                if (pBytes->size() >= nMaxBytes + 1) {
                    return Fail(pBytes, psWhy, sTooLarge);
                }
                pBytes->resize(std::min(nMaxBytes + 1, pBytes->size() + kGrowth));
            }
            const long long nRead = fnRead(pBytes->data() + nDone, pBytes->size() - nDone, psWhy);
            if (nRead < 0) {
                pBytes->clear();
                return E_FAIL;
            }
            if (nRead == 0) {
                break;
            }
            nDone += static_cast<size_t>(nRead);
        }
        pBytes->resize(nDone);
        if (nDone > nMaxBytes) {
            return Fail(pBytes, psWhy, sTooLarge);
        }
    } catch (const std::bad_alloc&) {
        pBytes->clear();
        pBytes->shrink_to_fit();
        *psWhy = "is too large to hold in memory";
        return E_FAIL;
    }
    return S_OK;
}
