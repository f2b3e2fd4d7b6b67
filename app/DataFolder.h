#pragma once
// Where the game's meshes and pictures are. The game opens them by bare name, so it runs in the
// folder that holds them: the working folder when it holds all of them (a player who starts the
// game in a data folder of their own keeps it), else the first folder the program was built or
// installed with that does. A folder with only some of them (a stray mesh in the working folder)
// is no data folder; only when no folder holds them all does the game use the one that holds the
// most, and says which files it lacks.
#include <string>
#include <vector>

class DataFolder {
public:
    // Every mesh and picture the game opens from its data folder.
    static std::vector<std::string> NeededFiles();
    // The needed files sFolder lacks (or holds as something other than a regular file).
    static std::vector<std::string> Missing(const std::string& sFolder);
    // True when sFolder holds every needed file.
    static bool Holds(const std::string& sFolder);
    // The working folder when it holds every needed file, else the first of aCandidates that does,
    // else the one of them all holding the most (the working folder first), with *pasMissing what
    // it lacks; empty when none holds any.
    static std::string Find(const std::string& sWorking, const std::vector<std::string>& aCandidates,
                            std::vector<std::string>* pasMissing);
    // Find, then changes into the folder found. False when there is none or it cannot be entered;
    // *psError then says where the game looked. A folder that lacks files is entered, and *psNote
    // says which it lacks ("" when it lacks none).
    static bool Enter(const std::vector<std::string>& aCandidates, std::string* psError, std::string* psNote);
};
