#pragma once
// Replacing a file so that a crash or a kill at any moment leaves either the old file whole or the
// new one whole, never a mixture: a temporary file beside it, synced, renamed over it.
#include <string>

// Creates missing parent folders (mode 0700). On failure the old file is untouched, no temporary
// file is left behind and *psWhy says why.
bool WriteFileAtomically(const std::string& sPath, const std::string& sBytes, std::string* psWhy);
