// Writes the game's five mesh files into the folder given as the only argument.
#include <cstdio>
#include <string>

#include "tools/meshes/SceneMeshes.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
        return 2;
    }
    const std::string sDir = std::string(argv[1]) + "/";
    const bool bOk = MakeTableFile().WriteFile(sDir + "TableB004.ase") &&
                     MakeBoardFile().WriteFile(sDir + "BoardA000.ase") &&
                     MakeMarkerFile().WriteFile(sDir + "PieceB000.ase") &&
                     MakePieceFile().WriteFile(sDir + "PieceA002.ase") &&
                     MakeHandFile().WriteFile(sDir + "HandA005.ase");
    return bOk ? 0 : 1;
}
