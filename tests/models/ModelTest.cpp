// Placing, drawing and releasing models: world matrices, draw calls and shared device objects.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/BitCast.h"
#include "models/Model.h"
#include "models/Piece.h"
#include "models/RotatedModel.h"
#include "platform/null/RecordingDevice.h"
#include "tests/support/AseMeshes.h"
#include "tests/support/TempFiles.h"

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

// The margin is needed because a float quarter turn has a cosine of about -4e-8 rather than 0.
// Carried out to a distance of 10 that is still under 1e-6, well inside 1e-5.
void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// One row of the placement table. make returns a new object that the test takes over and deletes.
// The two angles count only for models that can turn.
struct PlacementCase {
    const char* szName;
    Model* (*make)();
    Vector3 position;
    float fAngleX;
    float fAngleY;
    Vector3 point;     // in the mesh
    Vector3 expected;  // in the world
};

Model* MakeModel()
{
    return new Model;
}
Model* MakeRotated()
{
    return new RotatedModel;
}
Model* MakePiece()
{
    return new Piece;
}

class ModelPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ModelPlacementTest, WorldMatrixPlacesThePoint)
{
    const PlacementCase& c = GetParam();
    std::unique_ptr<Model> pModel(c.make());
    pModel->SetPosition(c.position);
    // A plain Model has no angles, so the cast gives null and the row's angles are ignored. The
    // Piece rows rely on the cast succeeding, since their expected points can't be reached without
    // the turns.
    if (auto* pRotated = dynamic_cast<RotatedModel*>(pModel.get())) {
        pRotated->SetAngleX(c.fAngleX);
        pRotated->SetAngleY(c.fAngleY);
    }
    ExpectNear(TransformPoint(c.point, pModel->WorldMatrix()), c.expected);

    RecordingDevice device;
    EXPECT_EQ(pModel->ApplyWorldTransform(&device), S_OK);
    // Fatal on purpose, because the first record is read right after. Asking for WorldMatrix must
    // not log a call, or the count would be off.
    ASSERT_EQ(device.Records().size(), 1u);
    const DeviceRecord& r = device.Records()[0];
    EXPECT_EQ(r.call, DeviceCall::SetTransform);
    EXPECT_EQ(r.transform, TransformType::World);
    // Compared exactly, without a margin: the device has to receive the very matrix that placed
    // the point above.
    EXPECT_EQ(r.matrix, pModel->WorldMatrix());
}

// A quarter turn about y takes (1,0,0) to (0,0,-1), so at position (10,0,0) that mesh point ends
// at (10,0,-1). A quarter turn about x takes (0,0,1) to (0,-1,0). A new row needs a unique szName
// made of letters and digits, because the last argument turns it into the test's name and
// GoogleTest refuses spaces or duplicates.
INSTANTIATE_TEST_SUITE_P(
    Table, ModelPlacementTest,
    ::testing::Values(
        PlacementCase{"ModelMoves", MakeModel, {1, 2, 3}, 0, 0, {1, 1, 1}, {2, 3, 4}},
        // A piece is carried about the table's centre: (10, 0, 0) a quarter turn to (0, 0, -10).
        PlacementCase{
            "PieceTurnsAboutTheWorldAxis", MakePiece, {10, 0, 0}, 0, kHalfPi, {0, 0, 0}, {0, 0, -10}},
        // A rotated model only turns in place.
        PlacementCase{"RotatedModelTurnsInPlace", MakeRotated, {10, 0, 0}, 0, kHalfPi, {0, 0, 0}, {10, 0, 0}},
        PlacementCase{
            "RotatedModelTurnsItsMesh", MakeRotated, {10, 0, 0}, 0, kHalfPi, {1, 0, 0}, {10, 0, -1}},
        PlacementCase{"RotatedModelTurnsAboutX", MakeRotated, {0, 0, 0}, kHalfPi, 0, {0, 0, 1}, {0, -1, 0}},
        // x turn first, then y turn, then the move: (0,1,0) -> (0,0,1) -> (1,0,0) -> (1,0,5).
        PlacementCase{"RotatedModelTurnsXThenYThenMoves",
                      MakeRotated,
                      {0, 0, 5},
                      kHalfPi,
                      kHalfPi,
                      {0, 1, 0},
                      {1, 0, 5}},
        // Piece: x turn, move, then y turn with the position: (0,0,1) -> (0,-1,0) -> (10,-1,0) -> (0,-1,-10).
        PlacementCase{
            "PieceTurnsXMovesThenTurnsY", MakePiece, {10, 0, 0}, kHalfPi, kHalfPi, {0, 0, 1}, {0, -1, -10}}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST(PieceTest, NewPieceLiesFaceDownWithoutAnId)
{
    const Piece piece;
    // Comparing the bits pins the exact float, which a tolerance would not.
    EXPECT_EQ(BitCast<uint32_t>(piece.GetAngleX()), 0x3FC90FDBu);
    EXPECT_EQ(piece.GetAngleY(), 0.0f);
    // Zero can't mark a piece without an id, because id 0 really has value 0 and colour 0.
    EXPECT_EQ(piece.m_nValue, -1);
    EXPECT_EQ(piece.m_nColour, -1);
    EXPECT_FALSE(piece.IsLoaded());
}

// The rows follow value = id % 13 and colour = id / 26, so each value occurs twice in a colour. Id
// 103 gives 103 % 13 = 12 and 103 / 26 = 3, while 13 gives the same pair as 0. The ids sit on both
// sides of the steps at 13, 26 and 104.
TEST(PieceTest, IdGivesValueAndColour)
{
    const struct {
        int32_t nId, nValue, nColour;
    } cases[] = {{0, 0, 0},  {12, 12, 0},  {13, 0, 0},  {25, 12, 0}, {26, 0, 1},
                 {27, 1, 1}, {103, 12, 3}, {104, 0, 4}, {105, 1, 4}};
    for (const auto& c : cases) {
        Piece piece;
        piece.SetId(c.nId);
        EXPECT_EQ(piece.m_nId, c.nId);
        EXPECT_EQ(piece.m_nValue, c.nValue) << "id " << c.nId;
        EXPECT_EQ(piece.m_nColour, c.nColour) << "id " << c.nId;
    }
}

// A new model starts at the origin, so y goes 0, -0.5, then 2 once it is replaced, and x goes 0,
// 1.5, 2.5. All these numbers are exact in binary, which is why plain equality works.
TEST(ModelTest, MoveAddsAndSetReplaces)
{
    Model model;
    model.MoveY(-0.5f);
    EXPECT_EQ(model.GetPosition().y, -0.5f);
    model.SetY(2.0f);
    EXPECT_EQ(model.GetPosition().y, 2.0f);
    model.MoveX(1.5f);
    model.MoveZ(-3.0f);
    model.SetX(model.GetPosition().x + 1.0f);
    EXPECT_EQ(model.GetPosition(), (Vector3{2.5f, 2.0f, -3.0f}));
}

class ModelDrawTest : public ::testing::Test {
protected:
    // Face.jpg is never written to disk. Without this switch the device would refuse the texture
    // and every load here would fail.
    ModelDrawTest() { device.SetAnyFileMakesTexture(true); }

    // Loads a file of nMeshes equal triangles that share one texture name. The empty last argument
    // makes the model take the names in the file. Clearing the log afterwards leaves the tests
    // with only the calls they make themselves. A failed assertion returns from this helper alone,
    // so the calling test would carry on with an unloaded model.
    void Load(Model& model, int32_t nMeshes)
    {
        const std::vector<AseMesh> aMeshes(static_cast<size_t>(nMeshes), OneTriangle());
        const std::string path = files.Write("meshes.ase", WriteAse(aMeshes, {"Face.jpg"}));
        ASSERT_EQ(model.LoadAse(&device, path.c_str(), ""), S_OK);
        device.ClearLog();
    }

    TempFiles files;
    RecordingDevice device;
};

TEST_F(ModelDrawTest, EachMeshSetsTextureStreamFormatThenDraws)
{
    Model model;
    Load(model, 2);
    EXPECT_EQ(model.DrawMesh(&device), S_OK);
    ASSERT_EQ(device.Records().size(), 8u);
    for (size_t m = 0; m < 2; ++m) {
        // Four calls belong to each mesh, so the groups start at records 0 and 4.
        const DeviceRecord* r = &device.Records()[m * 4];
        EXPECT_EQ(r[0].call, DeviceCall::SetTexture);
        EXPECT_EQ(r[0].nStage, 0u);
        // Both meshes point to texture 0, yet it is set again for the second one: each group is
        // complete in itself.
        EXPECT_EQ(r[0].pTexture, model.m_ppTextures[0].get());
        EXPECT_EQ(r[1].call, DeviceCall::SetStreamSource);
        EXPECT_EQ(r[1].nStage, 0u);
        EXPECT_EQ(r[1].pBuffer, model.m_ppVertexBuffers[m].get());
        EXPECT_EQ(r[1].nStride, 32u);
        EXPECT_EQ(r[2].call, DeviceCall::SetVertexFormat);
        EXPECT_EQ(r[2].nFormat, 0x112u);
        EXPECT_EQ(r[3].call, DeviceCall::DrawTriangleList);
        EXPECT_EQ(r[3].nStartVertex, 0u);
        EXPECT_EQ(r[3].nTriangles, 1u);
    }
}

// Ten is the most meshes that DrawMesh handles. With eleven it draws none at all, rather than the
// first ten, and still returns S_OK, so a caller can't learn of it from the status. Loading has no
// such limit.
TEST_F(ModelDrawTest, TenMeshesAreDrawnElevenAreNot)
{
    for (const auto& [nMeshes, nDrawn] : {std::pair{10, 10u}, std::pair{11, 0u}}) {
        Model model;
        Load(model, nMeshes);
        EXPECT_EQ(model.m_nMeshes, nMeshes);
        EXPECT_EQ(model.DrawMesh(&device), S_OK);
        // Load cleared the log in this pass, so draws of the previous model aren't counted.
        EXPECT_EQ(device.Count(DeviceCall::DrawTriangleList), nDrawn) << nMeshes << " meshes";
        model.ReleaseMesh();
    }
}

// Load is not called, so nothing has cleared the log: it must be empty because no call ever
// reached the device. Drawing an empty model counts as success.
TEST_F(ModelDrawTest, ModelNeverLoadedDrawsAndReleasesNothing)
{
    Model model;
    EXPECT_EQ(model.DrawMesh(&device), S_OK);
    EXPECT_EQ(model.DrawSubset(&device, 0), S_OK);
    model.ReleaseMesh();
    EXPECT_TRUE(device.Records().empty());
}

TEST_F(ModelDrawTest, ReleaseEmptiesTheModelAndASecondReleaseDoesNothing)
{
    Model model;
    Load(model, 3);
    EXPECT_EQ(device.LiveVertexBuffers(), 3);
    // Three meshes own a buffer each, but the file names one texture, which they share.
    EXPECT_EQ(device.LiveTextures(), 1);
    model.ReleaseMesh();
    EXPECT_FALSE(model.IsLoaded());
    EXPECT_TRUE(model.m_ppVertexBuffers.empty());
    EXPECT_TRUE(model.m_ppTextures.empty());
    EXPECT_EQ(device.LiveVertexBuffers(), 0);
    EXPECT_EQ(device.LiveTextures(), 0);
    model.ReleaseMesh();
    model.DrawMesh(&device);
    // Covers everything since Load: both releases and the draw after them log no device call.
    EXPECT_TRUE(device.Records().empty());
}

TEST_F(ModelDrawTest, CopiesShareDeviceObjectsAndTheLastReferenceFreesThem)
{
    Piece original;
    Load(original, 1);
    {
        Piece copy;
        copy = original;  // member-wise, as a rebuilt table is moved into place
        EXPECT_EQ(copy.m_ppVertexBuffers[0], original.m_ppVertexBuffers[0]);
        EXPECT_EQ(copy.m_ppTextures[0], original.m_ppTextures[0]);
        EXPECT_EQ(device.LiveVertexBuffers(), 1);
        // Empties only the original's own lists. The copy holds its own references to the same
        // buffer and texture, so neither is freed yet.
        original.ReleaseMesh();
        EXPECT_EQ(device.LiveVertexBuffers(), 1);  // the copy still holds it and still draws
        copy.DrawMesh(&device);
        ASSERT_EQ(device.Count(DeviceCall::SetStreamSource), 1u);
        EXPECT_EQ(device.Find(DeviceCall::SetStreamSource)->pBuffer, copy.m_ppVertexBuffers[0].get());
    }
    // The copy was never released by hand. Its destructor at the end of the block dropped the last
    // references.
    EXPECT_EQ(device.LiveVertexBuffers(), 0);
    EXPECT_EQ(device.LiveTextures(), 0);
}

TEST_F(ModelDrawTest, RebuildingModelsLeaksNothing)
{
    std::vector<RotatedModel> aBoards(4);
    for (int nGame = 0; nGame < 3; ++nGame) {
        std::vector<RotatedModel> aNew(4);
        for (RotatedModel& board : aNew) {
            Load(board, 2);
        }
        // The assignment drops the references of the previous round, and aNew drops its own at the
        // end of the pass, so aBoards alone keeps the new objects alive.
        aBoards = aNew;
    }
    // Four boards of two meshes make 8 buffers a round. Three rounds create 24, and a leak of the
    // older rounds would show as 16 or 24 here.
    EXPECT_EQ(device.LiveVertexBuffers(), 8);
    aBoards.clear();
    EXPECT_EQ(device.LiveVertexBuffers(), 0);
    EXPECT_EQ(device.LiveTextures(), 0);
}

}  // namespace
