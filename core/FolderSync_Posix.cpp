/*
 * Opens the folder read-only just to fsync it; a failure is ignored.
 */
#include "core/FolderSync.h"

#include <fcntl.h>
#include <unistd.h>

void SyncFolder(const std::string& sFolder)
{
    const int nFd = ::open(sFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (nFd >= 0) {
        ::fsync(nFd);
        ::close(nFd);
    }
}
