#include "core/WriteTarget.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/AtomicFile.h"

namespace {

// As the system's own lookups do: more links than this in a row is a loop.
constexpr int kMostLinks = 40;

bool CannotFollow(std::string* psWhy, int nError)
{
    *psWhy = std::string("is a symbolic link that cannot be followed (") + std::strerror(nError) + ")";
    return false;
}

}  // namespace

bool FindWriteTarget(const std::string& sPath, std::string* psTarget, std::string* psWhy)
{
    std::string sNext = sPath;
    for (int nLinks = 0; nLinks <= kMostLinks; ++nLinks) {
        struct stat info {};
        const bool bThere = ::lstat(sNext.c_str(), &info) == 0;
        if (nLinks == 0 && (!bThere || !S_ISLNK(info.st_mode))) {
            *psTarget = sPath;  // a plain file, or none yet: written where it is named
            return true;
        }
        if (!bThere) {
            // A link to a file not made yet: it is made where the link says, in a folder that exists.
            char szFolder[PATH_MAX] = {};
            if (errno != ENOENT || ::realpath(FolderOf(sNext).c_str(), szFolder) == nullptr) {
                return CannotFollow(psWhy, errno);
            }
            *psTarget = std::string(szFolder) + "/" + FileNameOf(sNext);
            return true;
        }
        if (!S_ISLNK(info.st_mode)) {
            char szTarget[PATH_MAX] = {};
            *psTarget = ::realpath(sNext.c_str(), szTarget) != nullptr ? szTarget : sNext;
            return true;
        }
        char szLink[PATH_MAX] = {};
        const ssize_t nLength = ::readlink(sNext.c_str(), szLink, sizeof(szLink) - 1);
        if (nLength <= 0) {
            return CannotFollow(psWhy, nLength == 0 ? ENOENT : errno);
        }
        const std::string sLink(szLink, static_cast<size_t>(nLength));
        sNext = sLink[0] == '/' ? sLink : FolderOf(sNext) + "/" + sLink;
    }
    return CannotFollow(psWhy, ELOOP);
}
