#pragma once
// Mesh files read and parsed on a thread of their own while the caller does other work (the game
// starts it while its start-up notice is drawn and input and sound start). A model then loads from
// the reading as LoadAse would from the file, with the same failure lines (a file that could not be
// read included); a file that was not read ahead is loaded by LoadAse itself.
#include <map>
#include <string>
#include <vector>

#include "core/StoppableThread.h"
#include "models/Model.h"
#include "models/ParsedAse.h"

class MeshReadAhead {
public:
    // Starts reading aFiles (meshes that name their own textures). Readings not yet taken are
    // dropped first.
    void Start(std::vector<std::string> aFiles);
    // model.LoadAse(pDevice, szFile, "") from the reading of szFile, waiting for the thread; the
    // reading is used once, so a later load reads the file again.
    Status Load(Model& model, Device* pDevice, const char* szFile);

private:
    std::map<std::string, ParsedAse> m_Readings;  // written by the thread until it is joined
    StoppableThread m_Thread;                     // joined before m_Readings goes
};
