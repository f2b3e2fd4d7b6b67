#pragma once
// Makes a file just renamed into sFolder last: on the desktop the folder's entry reaches the disk
// (fsync of the folder); in the browser the page's storage folder is copied to IndexedDB soon after,
// off the caller's thread. Called by WriteFileAtomically after its rename.
#include <string>

void SyncFolder(const std::string& sFolder);
