#pragma once
// Where the game's meshes and pictures are. The game opens them by bare name, so it runs in the
// folder that holds them: the working folder when it holds any of them (a player who starts the
// game in a data folder of their own keeps it), else the first folder the program was built or
// installed with that holds them.
#include <string>
#include <vector>

class DataFolder {
public:
    // True when sFolder holds at least one of the game's mesh files.
    static bool Holds(const std::string& sFolder);
    // The working folder when it holds data, else the first of aCandidates that does; empty
    // when none does.
    static std::string Find(const std::string& sWorking, const std::vector<std::string>& aCandidates);
    // Find, then changes into the folder found. False when there is none or it cannot be entered;
    // *psError then says where the game looked.
    static bool Enter(const std::vector<std::string>& aCandidates, std::string* psError);
};
