/*
 * Answers path questions through POSIX calls, and finds the program's folder through Linux's
 * /proc.
 */
#include "core/FilePaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

const char kPathSeparators[] = "/";
const char kPreferredSeparator = '/';

bool PathExists(const std::string& sPath)
{
    struct stat info {};
    // Only a missing name or a non-folder in the path counts as absent. Another error, such as a
    // denied folder, counts as present, so an unexamined name is not taken for free.
    return ::lstat(sPath.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

bool RemoveFile(const std::string& sPath, std::string* psWhy)
{
    if (::unlink(sPath.c_str()) == 0 || errno == ENOENT) {
        return true;
    }
    *psWhy = std::strerror(errno);
    return false;
}

bool ChangeFolder(const std::string& sPath)
{
    return ::chdir(sPath.c_str()) == 0;
}

std::string WorkingFolder()
{
    char szFolder[PATH_MAX] = {};
    return ::getcwd(szFolder, sizeof(szFolder)) != nullptr ? std::string(szFolder) : std::string();
}

std::string ProgramFolder()
{
    char szProgram[PATH_MAX] = {};
    const ssize_t nLength = ::readlink("/proc/self/exe", szProgram, sizeof(szProgram) - 1);
    if (nLength <= 0) {
        return std::string();
    }
    // readlink writes no terminating zero, so the length bounds the string.
    const std::string sProgram(szProgram, static_cast<size_t>(nLength));
    const size_t nSlash = sProgram.rfind('/');
    // "/opt/game/run" gives "/opt/game"; "/run" gives "/", not an empty string.
    return nSlash == std::string::npos ? std::string() : sProgram.substr(0, nSlash == 0 ? 1 : nSlash);
}
