/*
 * Picks the folder to run in by counting which needed files each folder lacks. Missing checks one
 * folder against NeededFiles, Find compares the folders by the length of that list, and Enter
 * changes into the winner and words the outcome. Nothing is kept between calls, and only Enter
 * alters the process, through its working folder.
 */
#include "app/DataFolder.h"

#include <iterator>

#include "core/DataFiles.h"
#include "core/FilePaths.h"
#include "core/RegularFile.h"

namespace {
// A note names this many missing files and counts the rest.
constexpr size_t kNamedMissing = 6;

// Joins at most kNamedMissing names with commas: eight missing files give six names and " and 2
// more".
std::string Listed(const std::vector<std::string>& asNames)
{
    std::string sList;
    for (size_t i = 0; i < asNames.size() && i < kNamedMissing; ++i) {
        sList += (i == 0 ? "" : ", ") + asNames[i];
    }
    if (asNames.size() > kNamedMissing) {
        sList += " and " + std::to_string(asNames.size() - kNamedMissing) + " more";
    }
    return sList;
}
}  // namespace

std::vector<std::string> DataFolder::NeededFiles()
{
    std::vector<std::string> asFiles(std::begin(DataFiles::kMeshes), std::end(DataFiles::kMeshes));
    asFiles.insert(asFiles.end(), std::begin(DataFiles::kScenePictures), std::end(DataFiles::kScenePictures));
    asFiles.insert(asFiles.end(), std::begin(DataFiles::kFaces), std::end(DataFiles::kFaces));
    return asFiles;
}

std::vector<std::string> DataFolder::Missing(const std::string& sFolder)
{
    std::vector<std::string> asMissing;
    for (const std::string& sName : NeededFiles()) {
        // An empty name stands for no folder and lacks everything, so Find cannot choose it.
        if (sFolder.empty() || !IsRegularFile(JoinPath(sFolder, sName))) {
            asMissing.push_back(sName);
        }
    }
    return asMissing;
}

bool DataFolder::Holds(const std::string& sFolder)
{
    return Missing(sFolder).empty();
}

std::string DataFolder::Find(const std::string& sWorking, const std::vector<std::string>& aCandidates,
                             std::vector<std::string>* pasMissing)
{
    std::vector<std::string> aFolders = {sWorking};
    aFolders.insert(aFolders.end(), aCandidates.begin(), aCandidates.end());
    const size_t nNeeded = NeededFiles().size();
    std::string sFullest;
    // Blank entries, one per needed file, serve only as a count to beat: a folder must hold at
    // least one file to be chosen.
    std::vector<std::string> asFewestMissing(nNeeded);
    for (const std::string& sFolder : aFolders) {
        std::vector<std::string> asMissing = Missing(sFolder);
        if (asMissing.empty()) {
            pasMissing->clear();
            return sFolder;
        }
        // Strictly fewer, so on a tie the earlier folder stays: lacks of 5, 3 and 3 choose the
        // second.
        if (asMissing.size() < asFewestMissing.size()) {
            sFullest = sFolder;
            asFewestMissing = std::move(asMissing);
        }
    }
    *pasMissing = asFewestMissing;
    return sFullest;
}

bool DataFolder::Enter(const std::vector<std::string>& aCandidates, std::string* psError, std::string* psNote)
{
    const std::string sWorking = WorkingFolder();
    std::vector<std::string> asMissing;
    const std::string sFound = Find(sWorking, aCandidates, &asMissing);
    // The working folder needs no change. If ChangeFolder fails, the next best folder is not
    // tried.
    if (!sFound.empty() && (sFound == sWorking || ChangeFolder(sFound))) {
        psNote->clear();
        if (!asMissing.empty()) {
            *psNote = "no folder holds all the data files; " + sFound + " holds the most and lacks " +
                      Listed(asMissing);
        }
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
