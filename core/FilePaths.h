#pragma once
// Paths as the platform spells them. Paths are UTF-8 strings everywhere in the game; the Windows
// forms turn them into UTF-16 at the system's API and accept both '\' and '/'.
#include <string>

// The characters that end a folder's name in a path ("/"; "\\/" on Windows), and the one the
// platform writes.
extern const char kPathSeparators[];
extern const char kPreferredSeparator;

// sFolder and sName with the platform's separator between them.
std::string JoinPath(const std::string& sFolder, const std::string& sName);

// sPath without "." and "folder/.." parts, in the platform's separators.
std::string NormalPath(const std::string& sPath);

// True when anything (a file, a folder, a link, a pipe) stands at sPath; links are not followed.
bool PathExists(const std::string& sPath);

// Removes the file at sPath. True when it is gone or was never there; otherwise *psWhy says why.
bool RemoveFile(const std::string& sPath, std::string* psWhy);

// Makes sPath the working folder. False when it cannot be entered.
bool ChangeFolder(const std::string& sPath);

// The working folder, "" when it cannot be told.
std::string WorkingFolder();

// The folder that holds the running program, "" when it cannot be told.
std::string ProgramFolder();
