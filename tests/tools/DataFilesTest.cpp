// The one list of data files against what the build makes and what the game opens: every listed
// file is in the data folder, the build saw every name, and every face, mesh picture and sound
// the game reaches is on the list.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "core/DataFiles.h"
#include "core/Resources.h"
#include "game/PieceRules.h"
#include "tests/tools/DataFolder.h"

namespace {

template <size_t N>
std::set<std::string> Names(const char* const (&aNames)[N])
{
    return {std::begin(aNames), std::end(aNames)};
}

std::set<std::string> AllNames()
{
    std::set<std::string> all;
    for (const auto& group : {Names(DataFiles::kMeshes), Names(DataFiles::kPictures),
                              Names(DataFiles::kFaces), Names(DataFiles::kSounds)}) {
        all.insert(group.begin(), group.end());
    }
    return all;
}

// The texture names a mesh file's header lists after its mesh and texture counts.
std::vector<std::string> TexturesNamedBy(const std::string& sMeshFile)
{
    std::ifstream in(sMeshFile);
    std::string sKeyword;
    int nMeshes = 0;
    int nTextures = -1;
    in >> sKeyword >> nMeshes >> nTextures;
    EXPECT_EQ(sKeyword, "*3DSMAX_ASCIIEXPORT") << sMeshFile;
    EXPECT_GE(nTextures, 0) << sMeshFile;
    std::vector<std::string> aNames(static_cast<size_t>(std::max(nTextures, 0)));
    for (std::string& s : aNames) {
        in >> s;
    }
    return aNames;
}

class DataFilesTest : public DataFolderTest {};

TEST_F(DataFilesTest, EveryListedFileIsMadeAndTheBuildSawEveryName)
{
    const std::set<std::string> all = AllNames();
    EXPECT_EQ(all.size(), DataFiles::kFileCount) << "a name stands twice on the list";
    EXPECT_EQ(static_cast<size_t>(DORIM_DATA_FILE_COUNT), DataFiles::kFileCount)
        << "the build read another number of names from the list than the list holds";
    for (const std::string& sName : all) {
        struct stat st {};
        EXPECT_EQ(stat(sName.c_str(), &st), 0) << sName << " is listed but not made";
        EXPECT_GT(st.st_size, 0) << sName << " is empty";
    }
}

TEST_F(DataFilesTest, EveryFileTheGameReachesIsListed)
{
    // The faces the pieces wear: all 54, and nothing else.
    std::set<std::string> worn;
    for (int32_t nId = 0; nId < 106; ++nId) {
        worn.insert(FaceTextureName(nId));
    }
    EXPECT_EQ(worn, Names(DataFiles::kFaces));

    // The pictures the made meshes name (the piece mesh names a face, replaced when it is loaded).
    const std::set<std::string> pictures = Names(DataFiles::kPictures);
    for (const char* szMesh : DataFiles::kMeshes) {
        for (const std::string& s : TexturesNamedBy(szMesh)) {
            EXPECT_TRUE(pictures.count(s) || worn.count(s))
                << szMesh << " names " << s << ", which is not listed";
        }
    }

    // The sounds linked in: one resource of type WAVE per listed sound, named after its file.
    size_t nCount = 0;
    const ResourceEntry* pEntries = GetEmbeddedResources(&nCount);
    std::set<std::string> linked;
    for (size_t i = 0; i < nCount; ++i) {
        EXPECT_STREQ(pEntries[i].szType, "WAVE") << pEntries[i].szName;
        linked.insert(std::string(pEntries[i].szName) + ".wav");
    }
    EXPECT_EQ(linked, Names(DataFiles::kSounds));
}

}  // namespace
