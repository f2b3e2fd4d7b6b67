// The vertex budget binds while a mesh file is read, not after: a file whose records would pass
// it is refused at the face count that says so, before the rest is read. A file is read in pieces
// as the reading goes, so a load never holds the file's text whole.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "models/Model.h"
#include "models/ParsedAse.h"
#include "platform/null/RecordingDevice.h"
#include "tests/support/TempFiles.h"

namespace {

// nMeshes meshes of nFaces faces each over three vertices and one texture vertex, every token as
// short as the layout allows: about 87 bytes of text make a face's 96 bytes of records.
std::string CompactMeshes(int32_t nMeshes, int32_t nFaces)
{
    std::string sText = "*3DSMAX_ASCIIEXPORT " + std::to_string(nMeshes) + " 1 t.jpg\n";
    const std::string sFaces = std::to_string(nFaces);
    for (int32_t m = 0; m < nMeshes; ++m) {
        sText += "*MESH *TIMEVALUE 0 V 3 F " + sFaces + "\nL { v 0 0 0 0 v 1 1 0 0 v 2 0 1 0 }\nL {\n";
        for (int32_t i = 0; i < nFaces; ++i) {
            sText += "F 0: A 0 B 1 C 2 D 0 E 0 G 0 H 0 I 0\n";
        }
        sText += "}\nT 1 L { t 0 0 0 0 }\nT " + sFaces + " L {\n";
        for (int32_t i = 0; i < nFaces; ++i) {
            sText += "t 0 0 0 0\n";
        }
        sText += "}\nN {\n";
        for (int32_t i = 0; i < nFaces; ++i) {
            sText += "n 0 x y z v 0 0 0 1 v 1 0 0 1 v 2 0 0 1\n";
        }
        sText += "}\n";
    }
    return sText;
}

}  // namespace

TEST(MeshBudget, AFileOverTheBudgetIsRefusedAsSoonAsItsCountsSaySo)
{
    struct Case {
        const char* szName;
        std::string sText;
        size_t nModels;
        const char* szWhy;  // nullptr: the reading succeeds
    };
    // 64 MiB is 699,050 faces' records for one model, 6,594 for each of 106.
    const Case aCases[] = {
        {"a face count alone over it, with hardly any text",
         "*3DSMAX_ASCIIEXPORT 1 1 t.jpg *MESH *TIMEVALUE 0 V 3 F 700000 L {", 1, "(counted up to mesh 0)"},
        {"meshes that pass it together", CompactMeshes(3, 2500), 106, "(counted up to mesh 2)"},
        {"meshes within it", CompactMeshes(3, 2500), 1, nullptr},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szName);
        ParsedAse parsed;
        EXPECT_EQ(parsed.Parse(c.sText, false, c.nModels), c.szWhy == nullptr) << parsed.Error();
        if (c.szWhy != nullptr) {
            EXPECT_NE(parsed.Error().find("is over the budget of 64 MiB " + std::string(c.szWhy)),
                      std::string::npos)
                << parsed.Error();
        }
    }
    ParsedAse parsed;
    ASSERT_TRUE(parsed.Parse(CompactMeshes(1, 2), false));
    const MeshVertex& corner = parsed.GetMeshes()[0].aVertices[0];  // corner c of face 0: vertex 2
    EXPECT_EQ(corner.x, 0.0f);
    EXPECT_EQ(corner.y, 0.0f);
    EXPECT_EQ(corner.z, 1.0f);
    EXPECT_EQ(corner.ny, 1.0f);
}

// A file read in pieces reads as the same text in memory does, tokens across the pieces' edges
// and one token longer than a piece included.
TEST(MeshBudget, AFileReadInPiecesReadsAsItsTextDoes)
{
    TempFiles files;
    const std::string sText = CompactMeshes(2, 15000);  // about 2.6 MB: the pieces are of 1 MiB
    const std::string sLongToken = std::string(3u << 20, 'x');
    // A skipped token of 3 MiB before the first mesh: the search for *MESH passes over it.
    const size_t nFirstMesh = sText.find("*MESH");
    const std::string sWithLongToken =
        sText.substr(0, nFirstMesh) + sLongToken + "\n" + sText.substr(nFirstMesh);
    for (const std::string& sCase : {sText, sWithLongToken}) {
        const std::string sFile = files.Write("Pieces.ase", sCase);
        ParsedAse inMemory;
        ParsedAse inPieces;
        ASSERT_TRUE(inMemory.Parse(sCase, false)) << inMemory.Error();
        ASSERT_TRUE(inPieces.ParseFile(sFile.c_str(), false)) << inPieces.Error();
        ASSERT_EQ(inPieces.GetMeshCount(), inMemory.GetMeshCount());
        for (size_t m = 0; m < inMemory.GetMeshes().size(); ++m) {
            const std::vector<MeshVertex>& aA = inMemory.GetMeshes()[m].aVertices;
            const std::vector<MeshVertex>& aB = inPieces.GetMeshes()[m].aVertices;
            ASSERT_EQ(aA.size(), aB.size());
            EXPECT_EQ(std::memcmp(aA.data(), aB.data(), aA.size() * sizeof(MeshVertex)), 0) << "mesh " << m;
        }
    }
    ParsedAse cut;
    EXPECT_FALSE(cut.ParseFile(files.Write("Cut.ase", sText.substr(0, sText.size() - 9)).c_str(), false));
    EXPECT_NE(cut.Error().find("file ends in the normal block of mesh 1"), std::string::npos) << cut.Error();
}

// About 100 MB of meshes whose records would pass the budget at the fourth: the load peaks well
// below the file's own size (reading it whole and refusing it afterwards took the text twice and
// all its records).
TEST(MeshBudget, ALoadOverTheBudgetNeverHoldsTheFile)
{
    TempFiles files;
    size_t nFileBytes = 0;
    {
        const std::string sText = CompactMeshes(6, 200000);
        nFileBytes = sText.size();
        files.Write("Big.ase", sText);
    }
    ASSERT_GT(nFileBytes, size_t{90} << 20);
    const std::string sFile = files.Path("Big.ase");
    const pid_t nChild = ::fork();
    if (nChild == 0) {
        ::close(STDERR_FILENO);
        RecordingDevice device;
        Model model;
        ::_exit(Failed(model.LoadAse(&device, sFile.c_str(), "")) && !model.IsLoaded() ? 0 : 1);
    }
    int nStatus = 0;
    rusage usage{};
    ASSERT_EQ(::wait4(nChild, &nStatus, 0, &usage), nChild);
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << "the file was not refused";
    const long nPeakMB = usage.ru_maxrss / 1000;  // kilobytes on Linux
    const long nFileMB = static_cast<long>(nFileBytes / 1000000);
    EXPECT_LT(nPeakMB, nFileMB) << "peak resident memory of the load, for a file of " << nFileMB << " MB";
    std::printf("a %ld MB mesh file over the budget: the load peaked at %ld MB\n", nFileMB, nPeakMB);
}
