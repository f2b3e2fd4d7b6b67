/*
 * A path that stat cannot examine counts as not regular.
 */
#include "core/RegularFile.h"

#include <sys/stat.h>

bool IsRegularFile(const std::string& sPath)
{
    struct stat info {};
    return ::stat(sPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
