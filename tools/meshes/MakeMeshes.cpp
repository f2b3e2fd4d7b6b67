// Writes the game's five mesh files into the folder given as the only argument.
#include <cstdio>
#include <string>

#include "core/DataFiles.h"
#include "tools/meshes/SceneMeshes.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
        return 2;
    }
    const std::string sDir = std::string(argv[1]) + "/";
    // The && chain stops at the first file that cannot be written: later meshes are not even
    // built, while files already written stay in the folder. The exit code is then 1, against 2
    // for a wrong argument count.
    const bool bOk = MakeTableFile().WriteFile(sDir + DataFiles::kTableMesh) &&
                     MakeBoardFile().WriteFile(sDir + DataFiles::kBoardMesh) &&
                     MakeMarkerFile().WriteFile(sDir + DataFiles::kMarkerMesh) &&
                     MakePieceFile().WriteFile(sDir + DataFiles::kPieceMesh) &&
                     MakeHandFile().WriteFile(sDir + DataFiles::kHandMesh);
    return bOk ? 0 : 1;
}
