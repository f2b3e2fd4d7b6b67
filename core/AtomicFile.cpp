#include "core/AtomicFile.h"

#include <cctype>
#include <cstring>

#include "core/FilePaths.h"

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

bool IsAtomicTemporaryName(const char* szName, const std::string& sFileName)
{
    const size_t nLength = std::strlen(szName);
    if (nLength != sFileName.size() + 1 + kAtomicTempSuffix ||
        sFileName.compare(0, sFileName.size(), szName, sFileName.size()) != 0 ||
        szName[sFileName.size()] != '.') {
        return false;
    }
    for (size_t i = sFileName.size() + 1; i < nLength; ++i) {
        if (!std::isalnum(static_cast<unsigned char>(szName[i]))) {
            return false;
        }
    }
    return true;
}
