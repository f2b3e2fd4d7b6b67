#include <gtest/gtest.h>

#include <vector>

#include "game/GameTable.h"
#include "platform/null/RecordingDevice.h"
#include "tests/support/PoseMatrix.h"
#include "view/PutDownMoves.h"

namespace {
constexpr float kStanding = 3.2415926f;  // a piece on a board
constexpr double kStart = 5000.0;        // any point of the steady clock

struct PutDownMovesFixture : ::testing::Test {
    GameTable table;
    RecordingDevice device;
    PutDownMoves moves;

    // Puts piece nId where player nPlayer's board would hold it and records it as put down.
    void PutDown(int32_t nPlayer, int32_t nId, const Vector3& vAt)
    {
        Piece& piece = table.GetPiece(nId);
        piece.SetPosition(vAt);
        piece.SetAngleX(kStanding);
        piece.SetAngleY(static_cast<float>(nPlayer * 1.5707963267948966));
        table.m_PutDowns.Add(nPlayer, nId);
    }
    // The world matrices of one Draw, in order.
    std::vector<Matrix4> Drawn(double dNowMs)
    {
        device.ClearLog();
        moves.Draw(&device, table, dNowMs);
        std::vector<Matrix4> a;
        for (const DeviceRecord& record : device.Records()) {
            if (record.call == DeviceCall::SetTransform && record.transform == TransformType::World) {
                a.push_back(record.matrix);
            }
        }
        return a;
    }
};

}  // namespace

TEST_F(PutDownMovesFixture, APutDownMovesFromWhereItWasToItsRowInTheMoveTime)
{
    const Vector3 vSlot{-28.5f, 104.5f, -51.0f};
    PutDown(2, 40, vSlot);
    const Matrix4 start = table.GetPiece(40).WorldMatrix();
    moves.Follow(table, kStart, 300.0);
    EXPECT_EQ(Drawn(kStart), std::vector<Matrix4>{start});

    const PiecePose end = LatestPutDownSlot(2, 0);
    const std::vector<Matrix4> aHalfway = Drawn(kStart + 150.0);
    ASSERT_EQ(aHalfway.size(), 1u);
    EXPECT_TRUE(moves.IsMoving(kStart + 150.0));
    const Vector3 v = table.GetPiece(40).GetPosition();
    EXPECT_NEAR(v.x, (vSlot.x + end.vPosition.x) / 2, 0.01f);
    EXPECT_NEAR(v.z, (vSlot.z + end.vPosition.z) / 2, 0.01f);
    EXPECT_GT(v.y, vSlot.y + 5.0f) << "no hop over the rack";
    // Standing at pi + 0.1, it tips back the short way (not three quarters round) to lie face up.
    const float fAngle = table.GetPiece(40).GetAngleX();
    EXPECT_GT(fAngle, kStanding);
    EXPECT_LT(fAngle, kStanding + 1.5f);

    EXPECT_EQ(Drawn(kStart + 300.0), std::vector<Matrix4>{PoseMatrix(end)});
    EXPECT_FALSE(moves.IsMoving(kStart + 300.0));
    EXPECT_EQ(Drawn(kStart + 9000.0), std::vector<Matrix4>{PoseMatrix(end)});
}

TEST_F(PutDownMovesFixture, OnlyEachPlayersLatestIsRaisedAndEveryRecordedPieceIsDrawn)
{
    PutDown(1, 3, {0.0f, 104.5f, -51.0f});
    PutDown(0, 7, {-4.2f, 104.8f, -55.0f});
    moves.Follow(table, kStart, 0.0);
    PutDown(1, 12, {3.0f, 104.5f, -51.0f});
    moves.Follow(table, kStart + 1.0, 300.0);  // seen one frame later, so it starts its move then

    const std::vector<Matrix4> aLanded = Drawn(kStart + 301.0);
    EXPECT_EQ(aLanded,
              (std::vector<Matrix4>{PoseMatrix(LatestPutDownSlot(0, 0)), PoseMatrix(PutDownSlot(1, 0)),
                                    PoseMatrix(LatestPutDownSlot(1, 1))}));
    EXPECT_EQ(moves.Count(), 3);
    EXPECT_TRUE(moves.IsMoving(kStart + 300.0));
}

TEST_F(PutDownMovesFixture, ANewStockOrAClearStartsTheRowsOver)
{
    PutDown(1, 3, {0.0f, 104.5f, -51.0f});
    PutDown(1, 4, {3.0f, 104.5f, -51.0f});
    moves.Follow(table, kStart, 0.0);
    ASSERT_EQ(Drawn(kStart).size(), 2u);

    // A new game's stock empties the record; its first put-down may come before the next frame.
    table.m_PutDowns.Clear();
    PutDown(1, 9, {6.0f, 104.5f, -51.0f});
    moves.Follow(table, kStart + 20.0, 0.0);
    EXPECT_EQ(Drawn(kStart + 20.0), std::vector<Matrix4>{PoseMatrix(LatestPutDownSlot(1, 0))});

    moves.Clear();
    EXPECT_EQ(moves.Count(), 0);
    EXPECT_TRUE(Drawn(kStart + 40.0).empty());
    table.m_PutDowns.Clear();
    moves.Follow(table, kStart + 60.0, 0.0);
    EXPECT_TRUE(Drawn(kStart + 60.0).empty());
}
