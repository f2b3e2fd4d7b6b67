// The mesh reader on well-formed files: geometry, texture slots and what the device receives.
#include <gtest/gtest.h>

#include <cstring>

#include "models/MeshVertex.h"
#include "models/Model.h"
#include "platform/null/RecordingDevice.h"
#include "platform/null/RecordingDeviceObjects.h"
#include "tests/support/AseMeshes.h"
#include "tests/support/TempFiles.h"

namespace {

// Reads a buffer back as vertex records. The cast holds only for buffers made by a
// RecordingDevice, and the buffer must not be null.
std::vector<MeshVertex> VerticesOf(const VertexBufferRef& pBuffer)
{
    const auto& aBytes = static_cast<const RecordingVertexBuffer&>(*pBuffer).Bytes();
    std::vector<MeshVertex> a(aBytes.size() / sizeof(MeshVertex));
    // The bytes are copied into real MeshVertex objects rather than read through a cast pointer,
    // which avoids alignment and aliasing trouble.
    std::memcpy(a.data(), aBytes.data(), a.size() * sizeof(MeshVertex));
    return a;
}

// The slot must hold a texture: it is dereferenced without a check.
std::string TextureFileOf(const TextureRef& pTexture)
{
    return static_cast<const RecordingTexture&>(*pTexture).GetFileName();
}

// Each test gets its own folder, device and model, so logs and live counts start from nothing.
class ModelLoadAseTest : public ::testing::Test {
protected:
    // The texture names used here have no image files behind them; the test of a missing image
    // turns this off again.
    ModelLoadAseTest() { device.SetAnyFileMakesTexture(true); }

    // Each call writes to the same file name, so a second Load in one test replaces the file as
    // well as the model's content.
    Status Load(const std::string& text, const char* szTexture = "")
    {
        return model.LoadAse(&device, files.Write("mesh.ase", text).c_str(), szTexture);
    }

    // Members are destroyed in reverse order, so the model lets go of its buffers and textures
    // while the device still exists.
    TempFiles files;
    RecordingDevice device;
    Model model;
};

TEST_F(ModelLoadAseTest, TriangleSwapsYAndZAndReversesTheCorners)
{
    ASSERT_EQ(Load(WriteAse({OneTriangle()}, {"Face.jpg"})), S_OK);
    ASSERT_TRUE(model.IsLoaded());
    EXPECT_EQ(model.m_nMeshes, 1);
    EXPECT_EQ(model.m_pnVertices, std::vector<int32_t>{3});
    EXPECT_EQ(model.m_pnFaces, std::vector<int32_t>{1});
    ASSERT_EQ(model.m_ppVertexBuffers.size(), 1u);
    const std::vector<MeshVertex> a = VerticesOf(model.m_ppVertexBuffers[0]);
    ASSERT_EQ(a.size(), 3u);
    // Records 0, 1, 2 are corners c, b, a: file vertices 2, 1, 0 with y and z exchanged.
    const float expected[3][8] = {
        {7, 9, 8, 0.7f, 0.9f, 0.8f, 1.0f, 1.0f},
        {4, 6, 5, 0.4f, 0.6f, 0.5f, 0.5f, 0.0f},
        {1, 3, 2, 0.1f, 0.3f, 0.2f, 0.25f, 0.75f},
    };
    for (size_t i = 0; i < 3; ++i) {
        // The fields are read by name, so the check does not depend on their order in the record.
        // File vertex 2, (7, 8, 9), must arrive as record 0 with (7, 9, 8).
        const float actual[8] = {a[i].x, a[i].y, a[i].z, a[i].nx, a[i].ny, a[i].nz, a[i].u, a[i].v};
        for (int k = 0; k < 8; ++k) {
            EXPECT_FLOAT_EQ(actual[k], expected[i][k]) << "record " << i << " field " << k;
        }
    }
}

TEST_F(ModelLoadAseTest, TextureVerticesAreNamedByTheTextureFacesNotTheFaces)
{
    AseMesh mesh = OneTriangle();
    // OneTriangle has 0, 1, 2 in both face lists, which would hide a mix-up. With this order, a
    // reader that used the face's indices would give record 0 a u of 1 instead of 0.5.
    mesh.aTexFaces = {{2, 0, 1}};  // corner a -> uv 2, b -> uv 0, c -> uv 1
    ASSERT_EQ(Load(WriteAse({mesh}, {"Face.jpg"})), S_OK);
    const std::vector<MeshVertex> a = VerticesOf(model.m_ppVertexBuffers[0]);
    EXPECT_FLOAT_EQ(a[0].u, 0.5f);   // c
    EXPECT_FLOAT_EQ(a[1].u, 0.25f);  // b
    EXPECT_FLOAT_EQ(a[2].u, 1.0f);   // a
}

TEST_F(ModelLoadAseTest, BufferHoldsNinetySixBytesPerFaceAndDrawsEveryFace)
{
    // Grid(10) has 100 quads, so 200 faces, over 11 * 11 = 121 vertices.
    ASSERT_EQ(Load(WriteAse({Grid(10), OneTriangle()}, {"Face.jpg"})), S_OK);
    ASSERT_EQ(model.m_pnFaces, (std::vector<int32_t>{200, 1}));
    // This is the vertex count of the file; the buffer holds three records per face instead, 600
    // for the first mesh.
    EXPECT_EQ(model.m_pnVertices, (std::vector<int32_t>{121, 3}));
    // Three records of 32 bytes make 96 bytes per face, 19,200 for the grid.
    EXPECT_EQ(model.m_ppVertexBuffers[0]->GetSize(), 200u * 96u);
    EXPECT_EQ(model.m_ppVertexBuffers[1]->GetSize(), 96u);
    // Finds the first creation, which belongs to the first mesh.
    const DeviceRecord* pCreate = device.Find(DeviceCall::CreateVertexBuffer);
    ASSERT_NE(pCreate, nullptr);
    EXPECT_EQ(pCreate->nBytes, 200u * 96u);
    EXPECT_EQ(pCreate->nFormat, kVertexFormatMesh);
    const DeviceRecord* pLock = device.Find(DeviceCall::LockVertexBuffer);
    ASSERT_NE(pLock, nullptr);
    EXPECT_EQ(pLock->nOffset, 0u);
    EXPECT_EQ(pLock->nBytes, 0u);  // the whole buffer
    // One unlock for each of the two buffers; neither is left locked.
    EXPECT_EQ(device.Count(DeviceCall::UnlockVertexBuffer), 2u);

    device.ClearLog();
    model.DrawMesh(&device);
    ASSERT_EQ(device.Count(DeviceCall::DrawTriangleList), 2u);
    EXPECT_EQ(device.Find(DeviceCall::DrawTriangleList, 0)->nTriangles, 200u);
    EXPECT_EQ(device.Find(DeviceCall::DrawTriangleList, 1)->nTriangles, 1u);
}

TEST_F(ModelLoadAseTest, TimeValueChoosesTheTextureFromTheNameList)
{
    ASSERT_EQ(Load(WriteAse({OneTriangle(1)}, {"First.jpg", "Second.jpg"})), S_OK);
    EXPECT_EQ(model.m_nTextures, 2);
    EXPECT_EQ(model.m_pnTextureIndex, std::vector<int32_t>{1});
    ASSERT_EQ(model.m_ppTextures.size(), 2u);
    // No mesh uses the first name, so its slot stays in place but empty and its image is never
    // asked for. Keeping the slot lets index 1 be used unchanged.
    EXPECT_EQ(model.m_ppTextures[0], nullptr);
    ASSERT_NE(model.m_ppTextures[1], nullptr);
    EXPECT_EQ(TextureFileOf(model.m_ppTextures[1]), "Second.jpg");
    EXPECT_EQ(device.Count(DeviceCall::CreateTextureFromFile), 1u);
}

TEST_F(ModelLoadAseTest, PassedTextureNameReplacesTheFileNames)
{
    ASSERT_EQ(Load(WriteAse({OneTriangle(0)}, {"First.jpg", "Second.jpg"}), "R07.jpg"), S_OK);
    EXPECT_EQ(model.m_nTextures, 2);  // the header's count stays
    // The passed name gets the only slot, although the count above still says 2.
    ASSERT_EQ(model.m_ppTextures.size(), 1u);
    ASSERT_EQ(model.m_ppVertexBuffers.size(), 1u);
    EXPECT_EQ(TextureFileOf(model.m_ppTextures[0]), "R07.jpg");
    EXPECT_EQ(device.Count(DeviceCall::CreateTextureFromFile), 1u);
}

TEST_F(ModelLoadAseTest, MeshesSharingATextureIndexShareItsSlot)
{
    ASSERT_EQ(Load(WriteAse({OneTriangle(0), OneTriangle(0), OneTriangle(1)}, {"A.jpg", "B.jpg"})), S_OK);
    EXPECT_EQ(model.m_pnTextureIndex, (std::vector<int32_t>{0, 0, 1}));
    EXPECT_EQ(TextureFileOf(model.m_ppTextures[0]), "A.jpg");
    EXPECT_EQ(TextureFileOf(model.m_ppTextures[1]), "B.jpg");
    device.ClearLog();
    model.DrawMesh(&device);
    // The texture is set for each mesh, even when the mesh before it used the same one: three
    // calls for two textures.
    ASSERT_EQ(device.Count(DeviceCall::SetTexture), 3u);
    EXPECT_EQ(device.Find(DeviceCall::SetTexture, 0)->pTexture, model.m_ppTextures[0].get());
    EXPECT_EQ(device.Find(DeviceCall::SetTexture, 1)->pTexture, model.m_ppTextures[0].get());
    EXPECT_EQ(device.Find(DeviceCall::SetTexture, 2)->pTexture, model.m_ppTextures[1].get());
}

TEST_F(ModelLoadAseTest, ImageThatCannotBeLoadedLeavesTheMeshUntextured)
{
    device.SetAnyFileMakesTexture(false);
    // A missing image is no failure of the load; only the slot stays empty.
    ASSERT_EQ(Load(WriteAse({OneTriangle()}, {"NoSuchImage.jpg"})), S_OK);
    EXPECT_EQ(model.m_ppTextures[0], nullptr);
    device.ClearLog();
    model.DrawMesh(&device);
    ASSERT_EQ(device.Count(DeviceCall::SetTexture), 1u);
    // The empty texture is set explicitly, so the mesh is not drawn with whatever texture was set
    // before it.
    EXPECT_EQ(device.Find(DeviceCall::SetTexture)->pTexture, nullptr);
    EXPECT_EQ(device.Count(DeviceCall::DrawTriangleList), 1u);
}

TEST_F(ModelLoadAseTest, VertexBufferThatCannotBeMadeSkipsTheMesh)
{
    device.SetVertexBufferCreationFails(true);
    // The load still succeeds, and the mesh keeps its place in the list with a null buffer.
    ASSERT_EQ(Load(WriteAse({OneTriangle()}, {"Face.jpg"})), S_OK);
    EXPECT_EQ(model.m_ppVertexBuffers[0], nullptr);
    device.ClearLog();
    model.DrawMesh(&device);
    // Neither a texture nor a draw is sent for a mesh without a buffer.
    EXPECT_TRUE(device.Records().empty());
}

TEST_F(ModelLoadAseTest, MeshCountZeroLoadsAModelThatDrawsNothing)
{
    ASSERT_EQ(Load("*3DSMAX_ASCIIEXPORT 0 1 Unused.jpg"), S_OK);
    // This separates a file with no meshes from a failed load, which leaves IsLoaded false.
    EXPECT_TRUE(model.IsLoaded());
    EXPECT_EQ(model.m_nMeshes, 0);
    EXPECT_TRUE(model.m_ppVertexBuffers.empty());
    EXPECT_TRUE(model.m_pnFaces.empty());
    // The slots follow the name count, not the meshes; this one stays empty because no mesh uses
    // it.
    EXPECT_EQ(model.m_ppTextures.size(), 1u);
    EXPECT_EQ(model.m_ppTextures[0], nullptr);
    device.ClearLog();
    model.DrawMesh(&device);
    EXPECT_TRUE(device.Records().empty());
}

TEST_F(ModelLoadAseTest, OnlyTheExactTokensMeshAndTimeValueAreSearchedFor)
{
    // Tokens that merely begin with the keywords, and line structure, mean nothing.
    const std::string text =
        "*3DSMAX_ASCIIEXPORT 1\n1 T.jpg *MESH_NUMVERTEX *MESHES *mesh *TIMEVALUES *MESH *TIMEVALUE_X\r\n"
        "*TIMEVALUE 0 *MESH_NUMVERTEX 3 *MESH_NUMFACES 1 *MESH_VERTEX_LIST { *V 0 1 2 3 *V 1 4 5 6\n*V 2 7 8 "
        "9 }"
        " *F { *F 0: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 1 *S 1 *M 0 } *NT 1 *TL { *T 0 0.25 0.75 0 }"
        " *NTF 1 *TFL { *TF 0 0 0 0 } *N { *FN 0 0 0 1 *VN 0 0 0 1 *VN 1 0 0 1 *VN 2 0 0 1 }";
    // The search passes "*MESHES" and the lower case "*mesh" before it stops at "*MESH", then
    // passes "*TIMEVALUE_X". Inside the blocks the keywords are only counted as tokens, so "*V"
    // does as well as "*MESH_VERTEX".
    ASSERT_EQ(Load(text), S_OK);
    const std::vector<MeshVertex> a = VerticesOf(model.m_ppVertexBuffers[0]);
    ASSERT_EQ(a.size(), 3u);
    // Record 0 is corner c, which is file vertex 2. All three corners name the single texture
    // vertex, so 0.25 and 0.75 hold for each of them.
    EXPECT_FLOAT_EQ(a[0].x, 7.0f);
    EXPECT_FLOAT_EQ(a[0].u, 0.25f);
    EXPECT_FLOAT_EQ(a[0].v, 0.75f);
}

TEST_F(ModelLoadAseTest, NumbersInEveryAcceptedSpellingAreRead)
{
    // Covers a leading plus, a missing digit before or after the point, a negative zero, and
    // exponents in both cases with and without a sign.
    const std::string text =
        "*3DSMAX_ASCIIEXPORT +1 0 *MESH *TIMEVALUE 0 *N 3 *N 1 *L { *V 0 -1.5 .5 1e1 *V 1 +2. -0 3E-1 *V 2 0 "
        "0 0 }"
        " *F { *F 0: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 1 *S 1 *M 0 } *NT 1 *TL { *T 0 1 2 0 }"
        " *NTF 1 *TFL { *TF 0 0 0 0 } *N { *FN 0 0 0 1 *VN 0 0 0 1 *VN 1 0 0 1 *VN 2 0 0 1 }";
    // The header lists no names, so index 0 is valid only because a texture name is passed.
    ASSERT_EQ(Load(text, "Face.jpg"), S_OK);
    const std::vector<MeshVertex> a = VerticesOf(model.m_ppVertexBuffers[0]);
    // Record 2 is file vertex 0, written as -1.5, .5, 1e1; with y and z exchanged, the 10 lands in
    // y.
    EXPECT_FLOAT_EQ(a[2].x, -1.5f);
    EXPECT_FLOAT_EQ(a[2].y, 10.0f);
    EXPECT_FLOAT_EQ(a[2].z, 0.5f);
    EXPECT_FLOAT_EQ(a[1].x, 2.0f);
    // Record 1 is file vertex 1, whose z of 3E-1 becomes y.
    EXPECT_FLOAT_EQ(a[1].y, 0.3f);
}

TEST_F(ModelLoadAseTest, LoadingAgainReplacesWhatTheModelHeld)
{
    ASSERT_EQ(Load(WriteAse({OneTriangle(), OneTriangle()}, {"A.jpg"})), S_OK);
    ASSERT_EQ(Load(WriteAse({OneTriangle()}, {"A.jpg"})), S_OK);
    EXPECT_EQ(model.m_nMeshes, 1);
    // The first load made two buffers; 3 here would mean they outlived the second load.
    EXPECT_EQ(device.LiveVertexBuffers(), 1);
    EXPECT_EQ(device.LiveTextures(), 1);
}

}  // namespace
