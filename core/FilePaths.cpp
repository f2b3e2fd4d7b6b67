#include "core/FilePaths.h"

#include <cstring>
#include <filesystem>

std::string JoinPath(const std::string& sFolder, const std::string& sName)
{
    if (sFolder.empty() || std::strchr(kPathSeparators, sFolder.back()) != nullptr) {
        return sFolder + sName;
    }
    return sFolder + kPreferredSeparator + sName;
}

std::string NormalPath(const std::string& sPath)
{
    // Through char8_t, so that the path is read as UTF-8 whatever the system's code page.
    const std::u8string sUtf8(sPath.begin(), sPath.end());
    const std::u8string sNormal = std::filesystem::path(sUtf8).lexically_normal().make_preferred().u8string();
    return std::string(sNormal.begin(), sNormal.end());
}
