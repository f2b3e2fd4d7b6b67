#pragma once
// Where a write to a path lands. A player may keep the settings file or the saved game elsewhere
// and leave a symbolic link in the settings folder: a write goes through the link to the file it
// names, so the link stays a link and the file it names holds what was written.
// One form per platform: WriteTarget_Posix.cpp, WriteTarget_Windows.cpp.
#include <string>

// True with *psTarget the file to write in place of sPath: sPath itself when it is no link (or
// does not exist yet), else the file the link leads to in the end, which need not exist yet when
// its folder does (a saved game behind a link comes and goes). False, with *psWhy saying so ("is a
// symbolic link that cannot be followed (No such file or directory)"), for a link that leads
// nowhere: into a folder that is not there, or round a loop of links. Such a link is left as it is.
bool FindWriteTarget(const std::string& sPath, std::string* psTarget, std::string* psWhy);
