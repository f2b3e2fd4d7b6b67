#include "app/DataFolder.h"

#include "core/DataFiles.h"
#include "core/FilePaths.h"
#include "core/RegularFile.h"

bool DataFolder::Holds(const std::string& sFolder)
{
    if (sFolder.empty()) {
        return false;
    }
    // The meshes every game opens at start; any one of them marks a data folder.
    for (const char* szName : DataFiles::kMeshes) {
        if (IsRegularFile(JoinPath(sFolder, szName))) {
            return true;
        }
    }
    return false;
}

std::string DataFolder::Find(const std::string& sWorking, const std::vector<std::string>& aCandidates)
{
    if (Holds(sWorking)) {
        return sWorking;
    }
    for (const std::string& sFolder : aCandidates) {
        if (Holds(sFolder)) {
            return sFolder;
        }
    }
    return std::string();
}

bool DataFolder::Enter(const std::vector<std::string>& aCandidates, std::string* psError)
{
    const std::string sWorking = WorkingFolder();
    const std::string sFound = Find(sWorking, aCandidates);
    if (sFound == sWorking && !sFound.empty()) {
        return true;
    }
    if (!sFound.empty() && ChangeFolder(sFound)) {
        return true;
    }
    std::string sLooked = sWorking.empty() ? std::string("the working folder") : sWorking;
    for (const std::string& sFolder : aCandidates) {
        sLooked += ", " + sFolder;
    }
    *psError = sFound.empty()
                   ? std::string("no data files (") + DataFiles::kTableMesh + " and the others) in " + sLooked
                   : "cannot enter the data folder " + sFound;
    return false;
}
