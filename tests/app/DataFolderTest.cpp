#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/DataFolder.h"
#include "tests/support/TempFiles.h"

namespace {

// A folder of its own holding the named needed files (empty ones: only their presence counts).
std::string FolderWith(const TempFiles& files, const std::string& sName,
                       const std::vector<std::string>& asFiles)
{
    std::filesystem::create_directories(files.Path(sName));
    for (const std::string& sFile : asFiles) {
        files.Write(sName + "/" + sFile, "x");
    }
    return files.Path(sName);
}

std::vector<std::string> FirstNeeded(size_t nCount)
{
    const std::vector<std::string> asNeeded = DataFolder::NeededFiles();
    return std::vector<std::string>(asNeeded.begin(), asNeeded.begin() + static_cast<std::ptrdiff_t>(nCount));
}

}  // namespace

// Only a folder with every needed file is the data folder, the working folder first; a stray
// mesh or a folder in a picture's place does not make one. When no folder has them all, the
// fullest is taken and what it lacks is named.
TEST(DataFolder, TheDataFolderHoldsEveryNeededFile)
{
    TempFiles files;
    const std::vector<std::string> asAll = DataFolder::NeededFiles();
    ASSERT_GE(asAll.size(), 65u);  // five meshes, six pictures, 54 faces
    const std::string sComplete = FolderWith(files, "complete", asAll);
    const std::string sStray = FolderWith(files, "stray", {"PieceA002.ase"});
    const std::string sDirInPlace = FolderWith(files, "dir-in-place", FirstNeeded(asAll.size() - 1));
    std::filesystem::create_directory(sDirInPlace + "/" + asAll.back());
    const std::string sFew = FolderWith(files, "few", FirstNeeded(3));
    const std::string sEmpty = FolderWith(files, "empty", {});
    struct Case {
        const char* szName;
        std::string sWorking;
        std::vector<std::string> aCandidates;
        std::string sFound;
        size_t nMissing;
    };
    const Case aCases[] = {
        {"a complete working folder", sComplete, {sStray}, sComplete, 0},
        {"a stray mesh in the working folder", sStray, {sEmpty, sComplete}, sComplete, 0},
        {"a folder in a picture's place", sDirInPlace, {sComplete}, sComplete, 0},
        {"none complete: the fullest", sStray, {sFew, sDirInPlace}, sDirInPlace, 1},
        {"none complete: the working folder first",
         sFew,
         {sEmpty, FolderWith(files, "few2", FirstNeeded(3))},
         sFew,
         asAll.size() - 3},
        {"nothing anywhere", sEmpty, {files.Path("no-such-folder")}, "", asAll.size()},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szName);
        std::vector<std::string> asMissing;
        EXPECT_EQ(DataFolder::Find(c.sWorking, c.aCandidates, &asMissing), c.sFound);
        EXPECT_EQ(asMissing.size(), c.nMissing);
    }
    std::vector<std::string> asMissing;
    DataFolder::Find(sStray, {sDirInPlace}, &asMissing);
    EXPECT_EQ(asMissing, std::vector<std::string>{asAll.back()});
}

// The note names the missing files, a few by name and the rest by their number.
TEST(DataFolder, EnteringAnIncompleteFolderSaysWhatItLacks)
{
    TempFiles files;
    const std::vector<std::string> asAll = DataFolder::NeededFiles();
    const std::string sFew = FolderWith(files, "few", FirstNeeded(asAll.size() - 8));
    const std::filesystem::path working = std::filesystem::current_path();
    std::filesystem::current_path(FolderWith(files, "empty", {}));
    std::string sError;
    std::string sNote;
    const bool bEntered = DataFolder::Enter({sFew}, &sError, &sNote);
    const std::filesystem::path entered = std::filesystem::current_path();
    std::filesystem::current_path(working);
    ASSERT_TRUE(bEntered) << sError;
    EXPECT_EQ(entered, std::filesystem::path(sFew));
    EXPECT_NE(sNote.find(sFew + " holds the most and lacks " + asAll[asAll.size() - 8]), std::string::npos)
        << sNote;
    EXPECT_NE(sNote.find(" and 2 more"), std::string::npos) << sNote;
}
