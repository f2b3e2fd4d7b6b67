// The put-down rows placed with the game's own matrices and the real meshes: for every player count
// and as many put-downs as a game can give each player, every slot lies on the felt, face up and
// readable from the human's side, and no slot meets another, a board, the stock or the path of the
// opening animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "models/Piece.h"
#include "tests/support/PoseMatrix.h"
#include "tests/tools/DataFolder.h"
#include "tests/tools/LoadedMesh.h"
#include "view/PutDownRows.h"

namespace {

constexpr float kFelt = 101.0f;
constexpr float kFeltHalf = 84.0f;
constexpr float kFaceDown = 1.5707964f;
constexpr float kFaceUp = -1.5707964f;

// A footprint on the felt: the x and z extent of something, as seen from above.
struct Footprint {
    float fMinX, fMaxX, fMinZ, fMaxZ;
    std::string sWhat;
};

bool Overlap(const Footprint& a, const Footprint& b)
{
    return a.fMinX < b.fMaxX && b.fMinX < a.fMaxX && a.fMinZ < b.fMaxZ && b.fMinZ < a.fMaxZ;
}

Footprint Cover(const Footprint& a, const Footprint& b)
{
    return {std::min(a.fMinX, b.fMinX), std::max(a.fMaxX, b.fMaxX), std::min(a.fMinZ, b.fMinZ),
            std::max(a.fMaxZ, b.fMaxZ), a.sWhat};
}

Bounds Placed(const std::vector<MeshVertex>& aMesh, const Matrix4& w)
{
    Bounds b;
    for (const MeshVertex& v : aMesh) {
        const Vector3 p = TransformPoint({v.x, v.y, v.z}, w);
        b.vMin = {std::min(b.vMin.x, p.x), std::min(b.vMin.y, p.y), std::min(b.vMin.z, p.z)};
        b.vMax = {std::max(b.vMax.x, p.x), std::max(b.vMax.y, p.y), std::max(b.vMax.z, p.z)};
    }
    return b;
}

Footprint FootprintOf(const Bounds& b, const std::string& sWhat)
{
    return {b.vMin.x, b.vMax.x, b.vMin.z, b.vMax.z, sWhat};
}

PiecePose Pose(float x, float y, float fAngleX)
{
    return {{x, y, 0.0f}, fAngleX, 0.0f};
}

// After dealing the stock holds 105 - 14n; each take is followed by one put-down, the takes go round
// from player 1, and the starting human puts one down before anybody takes.
int32_t MostPutDowns(int32_t nPlayers, int32_t nPlayer)
{
    const int32_t nTakes = 105 - 14 * nPlayers;
    const int32_t nTurn = (nPlayer + nPlayers - 1) % nPlayers;  // player 1 takes first
    const int32_t nOwnTakes = (nTakes - nTurn + nPlayers - 1) / nPlayers;
    return nOwnTakes + (nPlayer == 0 ? 1 : 0);
}

class PutDownRowsPlacementTest : public DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        m_pPiece = std::make_unique<LoadedMesh>("PieceA002.ase", "R01.jpg");
        m_pBoard = std::make_unique<LoadedMesh>("BoardA000.ase", "");
        ASSERT_EQ(m_pPiece->GetStatus(), S_OK);
        ASSERT_EQ(m_pBoard->GetStatus(), S_OK);
        m_aPiece = m_pPiece->Vertices(0);
    }

    Footprint PieceFootprint(const PiecePose& pose, const std::string& sWhat) const
    {
        return FootprintOf(Placed(m_aPiece, PoseMatrix(pose)), sWhat);
    }

    // Both stock pieces of the opening animation, at every step, for every turned-up value.
    std::vector<Footprint> DealingPath() const
    {
        std::vector<Footprint> a;
        for (int32_t i = 0; i <= 20; ++i) {
            a.push_back(
                PieceFootprint(Pose(-14.5f - 0.5f * i, 115.75f - 0.5f * i, kFaceUp), "the turned-up piece"));
        }
        for (int32_t v = 0; v <= 12; ++v) {
            const float x = -24.5f + 3.5f * v;
            a.push_back(PieceFootprint(Pose(x, 105.75f, kFaceUp), "the turned-up piece over its stack"));
            a.push_back(PieceFootprint(Pose(x + 3.5f, 104.75f, kFaceDown), "the lifted stack top"));
        }
        return a;
    }

    std::vector<Footprint> Stock() const
    {
        std::vector<Footprint> a;
        for (int32_t k = 0; k < 15; ++k) {
            for (int32_t j = 0; j < 7; ++j) {
                a.push_back(
                    PieceFootprint(Pose(-24.5f + 3.5f * k, 104.25f - 0.5f * j, kFaceDown), "the stock"));
            }
        }
        return a;
    }

    std::vector<Footprint> Boards(int32_t nPlayers) const
    {
        std::vector<Footprint> a;
        for (int32_t p = 0; p < nPlayers; ++p) {
            RotatedModel board;
            board.SetAngleY(static_cast<float>(p * std::numbers::pi / 2.0));
            board.MoveY(-0.5f);
            a.push_back(FootprintOf(Placed(m_pBoard->Vertices(0), board.WorldMatrix()),
                                    "board " + std::to_string(p)));
        }
        return a;
    }

    std::unique_ptr<LoadedMesh> m_pPiece;  // loaded in the data folder
    std::unique_ptr<LoadedMesh> m_pBoard;
    std::vector<MeshVertex> m_aPiece;
};

TEST_F(PutDownRowsPlacementTest, AGameCanPutDownThisMany)
{
    // 2 players: 77 takes; 3: 63; 4: 49, shared out from player 1 on.
    EXPECT_EQ(MostPutDowns(2, 0), 39);
    EXPECT_EQ(MostPutDowns(2, 1), 39);
    EXPECT_EQ(MostPutDowns(3, 0), 22);
    EXPECT_EQ(MostPutDowns(3, 2), 21);
    EXPECT_EQ(MostPutDowns(4, 1), 13);
    EXPECT_EQ(MostPutDowns(4, 3), 12);
}

TEST_F(PutDownRowsPlacementTest, RowsMeetNothingForTwoThreeAndFourPlayers)
{
    for (int32_t nPlayers = 2; nPlayers <= 4; ++nPlayers) {
        SCOPED_TRACE(testing::Message() << nPlayers << " players");
        std::vector<Footprint> aOthers = Boards(nPlayers);
        for (const std::vector<Footprint>& a : {Stock(), DealingPath()}) {
            aOthers.insert(aOthers.end(), a.begin(), a.end());
        }
        std::vector<Footprint> aSlots;
        for (int32_t p = 0; p < nPlayers; ++p) {
            for (int32_t i = 0; i < MostPutDowns(nPlayers, p); ++i) {
                const std::string sWhat = "player " + std::to_string(p) + " put-down " + std::to_string(i);
                // A slot holds its piece flat, or raised while it is the latest: it needs room for both.
                aSlots.push_back(Cover(PieceFootprint(PutDownSlot(p, i), sWhat),
                                       PieceFootprint(LatestPutDownSlot(p, i), sWhat)));
            }
        }
        for (size_t i = 0; i < aSlots.size(); ++i) {
            const Footprint& slot = aSlots[i];
            EXPECT_TRUE(slot.fMinX > -kFeltHalf && slot.fMaxX < kFeltHalf && slot.fMinZ > -kFeltHalf &&
                        slot.fMaxZ < kFeltHalf)
                << slot.sWhat << " is off the felt";
            for (size_t j = i + 1; j < aSlots.size(); ++j) {
                EXPECT_FALSE(Overlap(slot, aSlots[j])) << slot.sWhat << " meets " << aSlots[j].sWhat;
            }
            for (const Footprint& other : aOthers) {
                EXPECT_FALSE(Overlap(slot, other)) << slot.sWhat << " meets " << other.sWhat;
            }
        }
    }
}

TEST_F(PutDownRowsPlacementTest, PiecesLieFaceUpOnTheFeltReadableFromTheHumansSide)
{
    // The human sits at -z: every piece's top points the other way, into the table, whoever put it down.
    const Vector3 vAway{0, 0, 1};
    for (int32_t p = 0; p < 4; ++p) {
        for (int32_t i : {0, 9, 10, 16, 17, 38}) {
            SCOPED_TRACE(testing::Message() << "player " << p << " put-down " << i);
            const Matrix4 flat = PoseMatrix(PutDownSlot(p, i));
            const Bounds b = Placed(m_aPiece, flat);
            EXPECT_NEAR(b.vMin.y, kFelt, 0.001f) << "not lying on the felt";
            const Vector3 o = TransformPoint({0, 0, 0}, flat);
            const Vector3 vFace = TransformPoint({0, 0, 1}, flat) - o;  // the face is the piece's +z
            const Vector3 vTop = TransformPoint({0, -1, 0}, flat) - o;  // its picture is upright with -y up
            EXPECT_GT(vFace.y, 0.99f) << "not face up";
            EXPECT_GT(Dot(vTop, vAway), 0.99f) << "the numeral does not read from the human's side";

            const Matrix4 latest = PoseMatrix(LatestPutDownSlot(p, i));
            const Bounds bLatest = Placed(m_aPiece, latest);
            EXPECT_GT(bLatest.vMin.y, kFelt + 0.2f) << "the latest is not raised";
            EXPECT_LT(bLatest.vMin.y, kFelt + 1.0f) << "the latest floats away";
            const Vector3 vLatestFace = TransformPoint({0, 0, 1}, latest) - TransformPoint({0, 0, 0}, latest);
            const Vector3 vLatestTop = TransformPoint({0, -1, 0}, latest) - TransformPoint({0, 0, 0}, latest);
            // Tipped up towards the human, not turned: seen from above its numeral still points away.
            EXPECT_LT(vLatestFace.z, -0.3f) << "the latest does not face the human";
            EXPECT_GT(Dot(Normalize({vLatestTop.x, 0.0f, vLatestTop.z}), vAway), 0.99f)
                << "the latest is turned";
        }
    }
}

}  // namespace
