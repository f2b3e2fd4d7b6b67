#include "core/FolderSync.h"

// Windows makes a rename last with the rename itself (MoveFileExW with MOVEFILE_WRITE_THROUGH in
// WriteFileAtomically); a folder cannot be flushed on its own.
void SyncFolder(const std::string& /*sFolder*/) {}
