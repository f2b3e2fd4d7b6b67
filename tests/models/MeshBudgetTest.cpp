// The vertex budget binds while a mesh file is read, not after: a file whose records would pass
// it is refused at the face count that says so, before the rest is read. A file is read in pieces
// as the reading goes, so a load never holds the file's text whole.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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

// A line of /proc/self/status in kilobytes ("VmRSS", "VmHWM"), or -1.
long StatusKilobytes(const char* szField)
{
    std::FILE* pFile = std::fopen("/proc/self/status", "r");
    char szLine[256] = {};
    long nValue = -1;
    while (pFile != nullptr && std::fgets(szLine, sizeof(szLine), pFile) != nullptr) {
        if (std::strncmp(szLine, szField, std::strlen(szField)) == 0 && szLine[std::strlen(szField)] == ':') {
            nValue = std::strtol(szLine + std::strlen(szField) + 1, nullptr, 10);
        }
    }
    if (pFile != nullptr) {
        std::fclose(pFile);
    }
    return nValue;
}

// About 100 MB of meshes whose records would pass the budget at the fourth: the load's memory
// grows by well under the file's own size (reading it whole and refusing it afterwards took the
// text twice and all its records). Measured in a child from its own start, after its peak is
// reset, so that what the test process holds (a sanitizer's quarantine of the text it wrote, say)
// does not count.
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
    int anPipe[2] = {};
    ASSERT_EQ(::pipe(anPipe), 0);
    const pid_t nChild = ::fork();
    if (nChild == 0) {
        ::close(STDERR_FILENO);
        std::FILE* pReset = std::fopen("/proc/self/clear_refs", "w");
        const bool bReset = pReset != nullptr && std::fputs("5", pReset) >= 0 && std::fclose(pReset) == 0;
        const long anKilobytes[2] = {bReset ? StatusKilobytes("VmRSS") : -1, 0};
        RecordingDevice device;
        Model model;
        const bool bRefused = Failed(model.LoadAse(&device, sFile.c_str(), "")) && !model.IsLoaded();
        const long anResult[2] = {anKilobytes[0], StatusKilobytes("VmHWM")};
        (void)!::write(anPipe[1], anResult, sizeof(anResult));
        ::_exit(bRefused ? 0 : 1);
    }
    ::close(anPipe[1]);
    long anKilobytes[2] = {-1, -1};
    const bool bRead = ::read(anPipe[0], anKilobytes, sizeof(anKilobytes)) == sizeof(anKilobytes);
    ::close(anPipe[0]);
    int nStatus = 0;
    ASSERT_EQ(::waitpid(nChild, &nStatus, 0), nChild);
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << "the file was not refused";
    ASSERT_TRUE(bRead && anKilobytes[0] > 0 && anKilobytes[1] > 0) << "no memory figures from the child";
    const long nGrowthMB = (anKilobytes[1] - anKilobytes[0]) / 1000;
    const long nFileMB = static_cast<long>(nFileBytes / 1000000);
    EXPECT_LT(nGrowthMB, nFileMB) << "the load's growth of resident memory, for a file of " << nFileMB
                                  << " MB";
    std::printf("a %ld MB mesh file over the budget: the load grew by %ld MB at its peak\n", nFileMB,
                nGrowthMB);
}
