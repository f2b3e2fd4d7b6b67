// The vertex budget binds while a mesh file is read, not after: a file whose records would pass
// it is refused at the face count that says so, before the rest is read. A file is read in pieces
// as the reading goes (what a load holds meanwhile: tests/files/MeshMemoryTest.cpp).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "models/Model.h"
#include "models/ParsedAse.h"
#include "tests/models/CompactMeshes.h"
#include "tests/support/TempFiles.h"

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
