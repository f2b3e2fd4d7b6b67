// The vertex budget binds while a mesh file is read, not after: a file whose records would pass
// it is refused at the face count that says so, before the rest is read, so a load never holds
// much more than the file's own text.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// About 100 MB of meshes whose records would pass the budget at the fourth: the load's peak stays
// below the file's size and 100 MB (reading it whole and refusing it afterwards took the text and
// all its records, more than twice the text).
TEST(MeshBudget, ALoadOverTheBudgetPeaksBelowTheFilesSizeAndAHundredMegabytes)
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
    EXPECT_LE(nPeakMB, nFileMB + 100)
        << "peak resident memory of the load, for a file of " << nFileMB << " MB";
    std::printf("a %ld MB mesh file over the budget: the load peaked at %ld MB\n", nFileMB, nPeakMB);
}
