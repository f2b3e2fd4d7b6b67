// The generated mesh files, read back through the game's reader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/ImageDecoder.h"
#include "tests/tools/DataFolder.h"
#include "tests/tools/LoadedMesh.h"

namespace {

struct MeshFileCase {
    const char* szFile;
    const char* szTexture;  // passed to the reader, "" = the file's names
    int32_t nMeshes;
    int32_t nTextures;
    Vector3 vMin;  // the bounds of all meshes together, in the model's own frame
    Vector3 vMax;
    float fSlack;  // how far each bound may miss
};

// Bounds from where the game places each model: the felt's top at 101 reaching past +-75; the rack
// standing on the table (its file 0.5 higher) under slots spanning x -30..30 and rows up to 113;
// the marker 3 wide rising 5 from its origin; the piece 2.8 x 5 x 0.5 about its centre; the hand
// reaching towards the carried piece at (-4.2, -0.2, 2.0).
const MeshFileCase kCases[] = {
    {"TableB004.ase", "", 4, 2, {-90, 0, -90}, {90, 101.6f, 90}, 0.01f},
    {"BoardA000.ase", "", 1, 1, {-30.4f, 101.5f, -52.6f}, {30.4f, 113.8f, -46.4f}, 0.01f},
    {"PieceB000.ase", "", 1, 1, {-1.45f, 0, -0.04f}, {1.45f, 5, 0.04f}, 0.001f},
    {"PieceA002.ase", "R01.jpg", 1, 1, {-1.4f, -2.5f, -0.25f}, {1.4f, 2.5f, 0.25f}, 0.001f},
    {"HandA005.ase", "", 2, 2, {-3.5f, -4.5f, -4.0f}, {5.0f, 4.0f, 3.0f}, 1.5f},
};

void PrintTo(const MeshFileCase& c, std::ostream* pOut)
{
    *pOut << c.szFile;
}

class MeshFilesTest : public DataFolderTest, public ::testing::WithParamInterface<MeshFileCase> {};

Vector3 Pos(const MeshVertex& v)
{
    return {v.x, v.y, v.z};
}

// Six times the volume enclosed by the triangles: positive when every triangle faces outward.
double SignedVolume6(const std::vector<MeshVertex>& a)
{
    double f = 0.0;
    for (size_t i = 0; i + 2 < a.size(); i += 3) {
        f += Dot(Pos(a[i]), Cross(Pos(a[i + 1]), Pos(a[i + 2])));
    }
    return f;
}

TEST_P(MeshFilesTest, LoadsWithItsCountsAndTextures)
{
    const MeshFileCase& c = GetParam();
    LoadedMesh mesh(c.szFile, c.szTexture);
    ASSERT_EQ(mesh.GetStatus(), S_OK);
    EXPECT_EQ(mesh.GetModel().m_nMeshes, c.nMeshes);
    EXPECT_EQ(mesh.GetModel().m_nTextures, c.nTextures);
    EXPECT_LE(mesh.GetModel().m_nMeshes, 10) << "more than ten meshes are never drawn";
    for (const TextureRef& pTexture : mesh.GetModel().m_ppTextures) {
        EXPECT_NE(pTexture, nullptr) << "a texture the file names is missing or does not decode";
    }
    for (size_t i = 0; i < mesh.GetDevice().Count(DeviceCall::CreateTextureFromFile); ++i) {
        const DeviceRecord* pRecord = mesh.GetDevice().Find(DeviceCall::CreateTextureFromFile, i);
        EXPECT_EQ(pRecord->result, S_OK) << pRecord->text;
        EXPECT_LE(pRecord->text.size(), 19u) << pRecord->text;
    }
}

TEST_P(MeshFilesTest, FitsWhereTheGamePlacesIt)
{
    const MeshFileCase& c = GetParam();
    LoadedMesh mesh(c.szFile, c.szTexture);
    ASSERT_EQ(mesh.GetStatus(), S_OK);
    Bounds all;
    for (int32_t m = 0; m < mesh.GetModel().m_nMeshes; ++m) {
        const Bounds b = mesh.MeshBounds(m);
        all.vMin = {std::min(all.vMin.x, b.vMin.x), std::min(all.vMin.y, b.vMin.y),
                    std::min(all.vMin.z, b.vMin.z)};
        all.vMax = {std::max(all.vMax.x, b.vMax.x), std::max(all.vMax.y, b.vMax.y),
                    std::max(all.vMax.z, b.vMax.z)};
    }
    EXPECT_NEAR(all.vMin.x, c.vMin.x, c.fSlack);
    EXPECT_NEAR(all.vMin.y, c.vMin.y, c.fSlack);
    EXPECT_NEAR(all.vMin.z, c.vMin.z, c.fSlack);
    EXPECT_NEAR(all.vMax.x, c.vMax.x, c.fSlack);
    EXPECT_NEAR(all.vMax.y, c.vMax.y, c.fSlack);
    EXPECT_NEAR(all.vMax.z, c.vMax.z, c.fSlack);
}

// The device draws clockwise triangles (seen from their front) and culls the others, so each
// record triple's Cross(p1 - p0, p2 - p0) must point the way its stored normal does, and every
// mesh is a closed solid whose triangles all face out.
TEST_P(MeshFilesTest, TrianglesFaceOutward)
{
    const MeshFileCase& c = GetParam();
    LoadedMesh mesh(c.szFile, c.szTexture);
    ASSERT_EQ(mesh.GetStatus(), S_OK);
    for (int32_t m = 0; m < mesh.GetModel().m_nMeshes; ++m) {
        const std::vector<MeshVertex> a = mesh.Vertices(m);
        ASSERT_EQ(a.size(), static_cast<size_t>(mesh.GetModel().m_pnFaces[static_cast<size_t>(m)]) * 3);
        ASSERT_FALSE(a.empty());
        int nDisagreeing = 0;
        for (size_t i = 0; i < a.size(); i += 3) {
            const Vector3 n = Normalize(Cross(Pos(a[i + 1]) - Pos(a[i]), Pos(a[i + 2]) - Pos(a[i])));
            for (size_t k = i; k < i + 3; ++k) {
                nDisagreeing += Dot(n, {a[k].nx, a[k].ny, a[k].nz}) < 0.99f ? 1 : 0;
            }
        }
        EXPECT_EQ(nDisagreeing, 0) << c.szFile << " mesh " << m;
        EXPECT_GT(SignedVolume6(a), 0.0) << c.szFile << " mesh " << m << " is inside out";
    }
}

INSTANTIATE_TEST_SUITE_P(GameFiles, MeshFilesTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string s = info.param.szFile;
    return s.substr(0, s.find('.'));
});

}  // namespace
