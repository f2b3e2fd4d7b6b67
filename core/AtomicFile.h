#pragma once
// Writing a file so that a crash or a kill at any moment leaves either the old file or the new one,
// never half of one: a temporary beside the target (the target's name and ".XXXXXX"), synced,
// renamed over the target, and the folder synced so the rename itself lasts. A target that is a
// symbolic link is written through to the file it names (core/WriteTarget.h), in that file's
// folder; a link that leads nowhere is left alone and the write fails.
#include <string>

#include "core/Status.h"

// Creates missing folders of the path (mode 0700 where the system has modes). On failure returns E_FAIL with
// *psWhy saying why ("cannot create the temporary file: No space left on device"); the target is untouched.
Status WriteFileAtomically(const std::string& sPath, const std::string& sBytes, std::string* psWhy);

// Removes the temporaries a killed WriteFileAtomically left in sFolder for files named sFileName:
// regular files named sFileName + "." + six letters or digits. Returns how many it removed.
int RemoveStaleTemporaries(const std::string& sFolder, const std::string& sFileName);
// The same for the file sPath: beside it, and beside the file it names when it is a link.
int RemoveStaleTemporariesOf(const std::string& sPath);

// The folder part of a path ("." for a bare name), split at the platform's separators.
std::string FolderOf(const std::string& sPath);

// The file part of a path.
std::string FileNameOf(const std::string& sPath);

// The length of a temporary's random part, and whether szName is such a temporary of sFileName
// (sFileName + "." + kAtomicTempSuffix letters or digits): for the platform forms of this file.
constexpr size_t kAtomicTempSuffix = 6;
bool IsAtomicTemporaryName(const char* szName, const std::string& sFileName);
// WriteFileAtomically and KeepAside once a link is followed: sPath is the file itself. The
// platform forms of this file.
Status WriteFileInPlace(const std::string& sPath, const std::string& sBytes, std::string* psWhy);
std::string KeepAsideInPlace(const std::string& sPath, const std::string& sBytes, bool bBytesRead,
                             std::string* psWhy);
// The first name of sPath.bad, .bad.1 ... .bad.99 from the nFrom'th on that nothing stands at,
// with its number in *pnUsed; "" when all are taken (kAllBadNamesTaken says so).
std::string FreeBadName(const std::string& sPath, int nFrom, int* pnUsed);
extern const char kAllBadNamesTaken[];

// Keeps a file that could not be used under the first free name of sPath.bad, .bad.1, .bad.2 ...:
// a second link to it when the folder allows, else a copy of sBytes (when bBytesRead), else the
// file itself moved aside. A link is followed: the file it names is kept, beside itself. Returns
// the name, or "" with *psWhy saying why none was made.
std::string KeepAside(const std::string& sPath, const std::string& sBytes, bool bBytesRead,
                      std::string* psWhy);

// Writes sBytes (a file as it was read earlier) under the first free name of sPath.bad, .bad.1
// ..., beside the file a link names. Returns the name, or "" with *psWhy saying why none was made.
std::string KeepCopyAside(const std::string& sPath, const std::string& sBytes, std::string* psWhy);
