/*
 * Replaces files whole and keeps damaged ones under spare names. The public calls first resolve a
 * symbolic link with FindWriteTarget and then hand the real path to the in-place routines, so
 * temporaries and kept files land beside the real file. Functions that return a name use an empty
 * string for failure and explain it through psWhy.
 */
#include "core/AtomicFile.h"

#include <cctype>
#include <cstring>

#include "core/FilePaths.h"
#include "core/WriteTarget.h"

namespace {
// .bad, .bad.1 ... .bad.99: a file kept aside takes the first free one.
constexpr int kBadNames = 100;
}  // namespace

const char kAllBadNamesTaken[] = "every name up to .bad.99 is taken";

// "a/b" gives "a", "/b" gives "/", and a bare name gives ".", so the result can always be opened
// as a folder.
std::string FolderOf(const std::string& sPath)
{
    const size_t nSlash = sPath.find_last_of(kPathSeparators);
    return nSlash == std::string::npos ? "." : (nSlash == 0 ? sPath.substr(0, 1) : sPath.substr(0, nSlash));
}

std::string FileNameOf(const std::string& sPath)
{
    const size_t nSlash = sPath.find_last_of(kPathSeparators);
    return nSlash == std::string::npos ? sPath : sPath.substr(nSlash + 1);
}

// Accepts exactly the file name, a dot and kAtomicTempSuffix letters or digits. The length is
// tested first, so the comparisons after it stay inside szName.
bool IsAtomicTemporaryName(const char* szName, const std::string& sFileName)
{
    const size_t nLength = std::strlen(szName);
    if (nLength != sFileName.size() + 1 + kAtomicTempSuffix ||
        sFileName.compare(0, sFileName.size(), szName, sFileName.size()) != 0 ||
        szName[sFileName.size()] != '.') {
        return false;
    }
    for (size_t i = sFileName.size() + 1; i < nLength; ++i) {
        // The cast is needed because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(szName[i]))) {
            return false;
        }
    }
    return true;
}

Status WriteFileAtomically(const std::string& sLinkOrPath, const std::string& sBytes, std::string* psWhy)
{
    // A symbolic link is written through: the temporary goes beside the file it names, so the
    // rename replaces that file and the link stays.
    std::string sPath;
    if (!FindWriteTarget(sLinkOrPath, &sPath, psWhy)) {
        return E_FAIL;
    }
    return WriteFileInPlace(sPath, sBytes, psWhy);
}

int RemoveStaleTemporariesOf(const std::string& sPath)
{
    int nRemoved = RemoveStaleTemporaries(FolderOf(sPath), FileNameOf(sPath));
    std::string sTarget;
    std::string sWhy;
    // Cleans the link's target as well, but not the same path twice. A target that cannot be found
    // is passed over.
    if (FindWriteTarget(sPath, &sTarget, &sWhy) && sTarget != sPath) {
        nRemoved += RemoveStaleTemporaries(FolderOf(sTarget), FileNameOf(sTarget));
    }
    return nRemoved;
}

// Tries numbers from nFrom up: 0 gives ".bad", 1 gives ".bad.1". When all are taken it returns an
// empty string and leaves pnUsed alone.
std::string FreeBadName(const std::string& sPath, int nFrom, int* pnUsed)
{
    for (int n = nFrom; n < kBadNames; ++n) {
        std::string sBad = sPath + ".bad" + (n == 0 ? std::string() : "." + std::to_string(n));
        if (!PathExists(sBad)) {
            *pnUsed = n;
            return sBad;
        }
    }
    return std::string();
}

// A symbolic link is followed: what is kept is the file it names, beside that file.
std::string KeepAside(const std::string& sLinkOrPath, const std::string& sBytes, bool bBytesRead,
                      std::string* psWhy)
{
    std::string sPath;
    if (!FindWriteTarget(sLinkOrPath, &sPath, psWhy)) {
        return std::string();
    }
    return KeepAsideInPlace(sPath, sBytes, bBytesRead, psWhy);
}

// Writes sBytes under a free name and leaves the file itself where it is.
std::string KeepCopyAside(const std::string& sLinkOrPath, const std::string& sBytes, std::string* psWhy)
{
    std::string sPath;
    if (!FindWriteTarget(sLinkOrPath, &sPath, psWhy)) {
        return std::string();
    }
    int n = 0;
    const std::string sBad = FreeBadName(sPath, 0, &n);
    if (sBad.empty()) {
        *psWhy = kAllBadNamesTaken;
        return std::string();
    }
    return Succeeded(WriteFileInPlace(sBad, sBytes, psWhy)) ? sBad : std::string();
}
