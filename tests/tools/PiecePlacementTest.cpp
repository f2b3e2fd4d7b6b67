// The piece, the rack and the marker together, placed with the game's own matrices: pieces stand
// on the rack's ledges and lean on its backrests, the marker covers the slot in front of them,
// and the face picture reads upright to the player.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "core/Matrix4.h"
#include "tests/tools/DataFolder.h"
#include "tests/tools/LoadedMesh.h"

namespace {

constexpr float kStanding = 3.2415926f;  // a piece's angle x on a board
constexpr float kMarkerTilt = 0.1f;
constexpr float kNoHit = std::numeric_limits<float>::infinity();

Vector3 PieceSlot(int c, int r)
{
    return {static_cast<float>(3.0 * c + 1.5 - 30), static_cast<float>(5.0 * r + 2.5 + 102 + 0.8 * r),
            static_cast<float>(1.6 * r - 51)};
}

Vector3 MarkerSlot(int c, int r)
{
    return {static_cast<float>(3.0 * c + 1.5 - 30), static_cast<float>(5.0 * r + 2.5 + 99.5 + 0.8 * r),
            static_cast<float>(1.6 * r - 52)};
}

Matrix4 Placed(float fAngleX, const Vector3& v)
{
    return Matrix4::RotationX(fAngleX) * Matrix4::Translation(v.x, v.y, v.z);
}

Vector3 Direction(const Vector3& d, const Matrix4& m)
{
    return TransformPoint(d, m) - TransformPoint({0, 0, 0}, m);
}

// Distance along the unit ray to the nearest triangle of a, moved by vOffset; infinity for none.
float RayHit(const std::vector<MeshVertex>& a, const Vector3& vOffset, const Vector3& o, const Vector3& d)
{
    float fBest = kNoHit;
    for (size_t i = 0; i + 2 < a.size(); i += 3) {
        const Vector3 p0 = Vector3{a[i].x, a[i].y, a[i].z} + vOffset;
        const Vector3 e1 = Vector3{a[i + 1].x, a[i + 1].y, a[i + 1].z} + vOffset - p0;
        const Vector3 e2 = Vector3{a[i + 2].x, a[i + 2].y, a[i + 2].z} + vOffset - p0;
        const Vector3 h = Cross(d, e2);
        const float fDet = Dot(e1, h);
        if (std::abs(fDet) < 1e-9f) {
            continue;
        }
        const Vector3 s = o - p0;
        const float u = Dot(s, h) / fDet;
        const Vector3 q = Cross(s, e1);
        const float v = Dot(d, q) / fDet;
        const float t = Dot(e2, q) / fDet;
        if (u >= 0 && v >= 0 && u + v <= 1 && t >= 0 && t < fBest) {
            fBest = t;
        }
    }
    return fBest;
}

class PiecePlacementTest : public DataFolderTest {};

struct SlotCase {
    int nColumn;
    int nRow;
};

const SlotCase kSlots[] = {{0, 0}, {9, 0}, {19, 0}, {0, 1}, {10, 1}, {19, 1}};

TEST_F(PiecePlacementTest, PiecesRestOnTheLedgeAndLeanOnTheBackrest)
{
    LoadedMesh board("BoardA000.ase", "");
    ASSERT_EQ(board.GetStatus(), S_OK);
    const std::vector<MeshVertex> aRack = board.Vertices(0);
    const Vector3 vBoard{0, -0.5f, 0};  // where the game stands the board
    for (const SlotCase& s : kSlots) {
        SCOPED_TRACE(testing::Message() << "column " << s.nColumn << " row " << s.nRow);
        const Matrix4 w = Placed(kStanding, PieceSlot(s.nColumn, s.nRow));
        // The lowest point of a standing piece is its back bottom edge: local +y is down, -z its back.
        const Vector3 vFoot = TransformPoint({0, 2.5f, -0.25f}, w);
        const float fDrop = RayHit(aRack, vBoard, vFoot + Vector3{0, 0.5f, 0}, {0, -1, 0}) - 0.5f;
        EXPECT_GE(fDrop, -0.001f) << "the piece sinks into the ledge";
        EXPECT_LE(fDrop, 0.06f) << "the piece floats over the ledge";
        const Vector3 vBack = Normalize(Direction({0, 0, -1}, w));
        const float fGap = RayHit(aRack, vBoard, TransformPoint({0, 0, -0.25f}, w), vBack);
        EXPECT_LE(fGap, 0.1f) << "no backrest right behind the piece";
        const Vector3 vFront = Normalize(Direction({0, 0, 1}, w));
        EXPECT_EQ(RayHit(aRack, vBoard, TransformPoint({0, 0, 0.25f}, w), vFront), kNoHit)
            << "the rack hides the piece's face";
    }
}

TEST_F(PiecePlacementTest, MarkerCoversTheSlotInFrontOfThePiece)
{
    LoadedMesh marker("PieceB000.ase", "");
    ASSERT_EQ(marker.GetStatus(), S_OK);
    for (const SlotCase& s : kSlots) {
        SCOPED_TRACE(testing::Message() << "column " << s.nColumn << " row " << s.nRow);
        const Matrix4 wPiece = Placed(kStanding, PieceSlot(s.nColumn, s.nRow));
        const Matrix4 wMarker = Placed(kMarkerTilt, MarkerSlot(s.nColumn, s.nRow));
        std::vector<MeshVertex> aPlate = marker.Vertices(0);
        for (MeshVertex& v : aPlate) {
            const Vector3 p = TransformPoint({v.x, v.y, v.z}, wMarker);
            v.x = p.x, v.y = p.y, v.z = p.z;
        }
        const Vector3 vFront = Normalize(Direction({0, 0, 1}, wPiece));
        // Rays from points across the piece's face towards the player all pass through the plate.
        for (float x : {-1.3f, 0.0f, 1.3f}) {
            for (float y : {-2.4f, 0.0f, 2.4f}) {
                const float t = RayHit(aPlate, {}, TransformPoint({x, y, 0.25f}, wPiece), vFront);
                EXPECT_GT(t, 0.2f) << x << ", " << y;
                EXPECT_LT(t, 0.8f) << x << ", " << y;
            }
        }
    }
}

// Corners of the piece's face (normal +z) after the turn fAngleX, with their texture coordinates.
std::vector<MeshVertex> FaceCorners(const std::vector<MeshVertex>& a, float fAngleX)
{
    std::vector<MeshVertex> aFace;
    const Matrix4 w = Matrix4::RotationX(fAngleX);
    for (const MeshVertex& v : a) {
        if (v.nz > 0.99f) {
            MeshVertex t = v;
            const Vector3 p = TransformPoint({v.x, v.y, v.z}, w);
            t.x = p.x, t.y = p.y, t.z = p.z;
            aFace.push_back(t);
        }
    }
    return aFace;
}

// Where a picture corner lands: the face corner whose texture coordinate is nearest (u, v).
Vector3 CornerOfPicture(const std::vector<MeshVertex>& aFace, float u, float v)
{
    const MeshVertex* pBest = &aFace.front();
    for (const MeshVertex& c : aFace) {
        if (std::hypot(c.u - u, c.v - v) < std::hypot(pBest->u - u, pBest->v - v)) {
            pBest = &c;
        }
    }
    return {pBest->x, pBest->y, pBest->z};
}

TEST_F(PiecePlacementTest, FacePictureReadsUprightOnTheBoardAndOnTheTable)
{
    LoadedMesh piece("PieceA002.ase", "R01.jpg");
    ASSERT_EQ(piece.GetStatus(), S_OK);
    const std::vector<MeshVertex> a = piece.Vertices(0);
    const float fPictureBottom = 224.0f / 256.0f;

    // On a board, seen from the player's side (-z): the picture's top is up, its left is -x.
    const std::vector<MeshVertex> aStanding = FaceCorners(a, kStanding);
    ASSERT_FALSE(aStanding.empty());
    const Vector3 vTopLeft = CornerOfPicture(aStanding, 0, 0);
    const Vector3 vBottomRight = CornerOfPicture(aStanding, 1, fPictureBottom);
    EXPECT_GT(vTopLeft.y - vBottomRight.y, 4.5f);
    EXPECT_LT(vTopLeft.x - vBottomRight.x, -2.4f);

    // Face up on the table: the picture's top lies away from the player (+z), its left at -x.
    const std::vector<MeshVertex> aFaceUp = FaceCorners(a, -static_cast<float>(std::numbers::pi / 2));
    const Vector3 vUpTopLeft = CornerOfPicture(aFaceUp, 0, 0);
    const Vector3 vUpBottomRight = CornerOfPicture(aFaceUp, 1, fPictureBottom);
    EXPECT_GT(vUpTopLeft.z - vUpBottomRight.z, 4.5f);
    EXPECT_LT(vUpTopLeft.x - vUpBottomRight.x, -2.4f);

    // The back and the sides wear only the plain strip under the picture.
    for (const MeshVertex& v : a) {
        if (v.nz < 0.5f) {
            EXPECT_GT(v.v, fPictureBottom) << "a side or the back shows part of the face picture";
        }
    }
}

}  // namespace
