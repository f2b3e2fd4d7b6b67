/*
 * Checks a PlayerBoard against a bare table and a device that records its calls: where slots,
 * pieces and marker stand for different players, how batches and taken pieces fill the slots, what
 * Draw sends, and that copies keep separate slots. The boards move the pieces of the fixture's
 * table, so tests read results from m_pTable as well as from the board. Draw is judged by the
 * recorded calls alone.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "game/PlayerBoard.h"
#include "platform/null/RecordingDevice.h"
#include "tests/game/GameHarness.h"
#include "tests/game/PieceNotation.h"

namespace {
class PlayerBoardTest : public ::testing::Test {
protected:
    std::unique_ptr<GameTable> m_pTable = MakeBareTable();
    RecordingDevice m_Device;
    // Runs before the members are destroyed, so the current table is unset while m_pTable still
    // exists.
    ~PlayerBoardTest() override { SetTable(nullptr); }

    // For positions that went through a rotation, where float rounding rules out an exact
    // comparison.
    void ExpectNear(const Vector3& a, const Vector3& b)
    {
        EXPECT_NEAR(a.x, b.x, 1e-4);
        EXPECT_NEAR(a.y, b.y, 1e-4);
        EXPECT_NEAR(a.z, b.z, 1e-4);
    }
};

TEST_F(PlayerBoardTest, SlotsAndMarkerStandAtThePlayersSideOfTheTable)
{
    PlayerBoard human(&m_Device, 0);
    EXPECT_EQ(human.m_bComputer, 0);
    EXPECT_EQ(human.m_dwCreateFlags, kCreateWaiting);
    EXPECT_EQ(human.m_BoardModel.GetPosition(), (Vector3{0.0f, -0.5f, 0.0f}));
    EXPECT_EQ(human.m_nHoverSlot, -1);

    human.PlacePiece(7, 0);
    EXPECT_EQ(m_pTable->m_aPieces[7].GetPosition(), (Vector3{-28.5f, 104.5f, -51.0f}));
    EXPECT_EQ(m_pTable->m_aPieces[7].GetAngleX(), 3.2415926f);
    EXPECT_EQ(m_pTable->m_aPieces[7].GetAngleY(), 0.0f);
    human.PlacePiece(8, 39);
    // Slot 39 ends the second row of 20; its x mirrors slot 0's, and 57 units over 19 steps make 3
    // a slot.
    EXPECT_EQ(m_pTable->m_aPieces[8].GetPosition(), (Vector3{28.5f, 110.3f, -49.4f}));

    human.SetHoverSlot(20);
    human.PlaceMarker();
    // Slot 20 begins the second row, so x is back at -28.5.
    EXPECT_EQ(human.m_Marker.GetPosition(), (Vector3{-28.5f, 107.8f, -50.4f}));
    EXPECT_EQ(human.m_Marker.GetAngleX(), 0.1f);

    PlayerBoard opposite(&m_Device, 2);
    EXPECT_EQ(opposite.m_bComputer, 1);
    EXPECT_FLOAT_EQ(opposite.m_BoardModel.GetAngleY(), static_cast<float>(std::numbers::pi));
    opposite.PlacePiece(9, 0);
    const Piece& piece = m_pTable->m_aPieces[9];
    EXPECT_EQ(piece.GetAngleY(), static_cast<float>(std::numbers::pi));
    // The origin sent through the world matrix shows where the piece really stands: half a turn
    // about Y negates slot 0's x and z.
    ExpectNear(TransformPoint({0.0f, 0.0f, 0.0f}, piece.WorldMatrix()), {28.5f, 104.5f, 51.0f});
    PlayerBoard left(&m_Device, 1);
    left.PlacePiece(9, 0);
    // Player 1's quarter turn takes slot 0's (x, z) of (-28.5, -51) to (-51, 28.5).
    ExpectNear(TransformPoint({0.0f, 0.0f, 0.0f}, piece.WorldMatrix()), {-51.0f, 104.5f, 28.5f});
}

TEST_F(PlayerBoardTest, BatchesFillTheLowestEmptySlotsAndStandThere)
{
    PlayerBoard board(&m_Device, 1);
    PieceBatch batch;
    for (int32_t i = 0; i < 8; ++i) {
        batch.anIds[batch.nCount++] = 10 + i;
    }
    board.AddBatch(batch);
    // The second batch continues at slot 8, so ids 30 to 36 end at slot 14.
    batch.nCount = 7;
    for (int32_t i = 0; i < 7; ++i) {
        batch.anIds[i] = 30 + i;
    }
    board.AddBatch(batch);
    EXPECT_EQ(board.CountPieces(), 15);
    EXPECT_EQ(board.GetSlot(7), 17);
    EXPECT_EQ(board.GetSlot(8), 30);
    EXPECT_EQ(board.GetSlot(14), 36);
    EXPECT_EQ(m_pTable->m_aPieces[36].GetPosition(), PlayerBoard::SlotPosition(14));
    board.AddBatch(PieceBatch{});
    EXPECT_EQ(board.CountPieces(), 15);

    board.ClearSlots();
    board.SetSlot(0, 1);
    board.SetSlot(2, 2);
    // The batch still starts with ids 30 and 31, Y5 and Y6. They go into the gap at slot 1 and
    // then into slot 3, around the R2 and R3 already there.
    batch.nCount = 2;
    board.AddBatch(batch);
    EXPECT_EQ(FormatSlots(board), "R2 Y5 R3 Y6");
}

TEST_F(PlayerBoardTest, TakenPiecesAreKeptAndReportedUnlessTheStockRanOut)
{
    PlayerBoard board(&m_Device, 3);
    board.m_bRunning = 1;
    m_pTable->m_nRemaining = 5;
    ::testing::internal::CaptureStdout();
    board.AddTaken(42);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "User 3: 42\n");
    EXPECT_EQ(board.GetSlot(0), 42);
    EXPECT_EQ(board.m_bRunning, 1);

    struct Case {
        int32_t nId, nRemaining;
    };
    // The ids just outside 0 to 105, then a valid id with no stock left. Each must stop the board
    // and leave only piece 42 on it.
    for (const Case& c : {Case{-1, 5}, Case{106, 5}, Case{43, 0}}) {
        // Set again for each case, since the case before has cleared it.
        board.m_bRunning = 1;
        m_pTable->m_nRemaining = c.nRemaining;
        ::testing::internal::CaptureStdout();
        board.AddTaken(c.nId);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << c.nId;
        EXPECT_EQ(board.m_bRunning, 0) << c.nId;
        EXPECT_EQ(board.CountPieces(), 1) << c.nId;
    }
}

TEST_F(PlayerBoardTest, CreateFlagsZeroMarksTheStarterAsHavingToPutDown)
{
    PlayerBoard board(&m_Device, 0);
    board.SetCreateFlags(kCreateWaiting);
    EXPECT_EQ(board.m_bMustPutDown, 0);
    board.SetCreateFlags(kCreateAtOnce);
    EXPECT_EQ(board.m_dwCreateFlags, kCreateAtOnce);
    EXPECT_EQ(board.m_bMustPutDown, 1);
    // Going back to waiting changes the flags but doesn't take back the duty to put down.
    board.SetCreateFlags(kCreateWaiting);
    EXPECT_EQ(board.m_dwCreateFlags, kCreateWaiting);
    EXPECT_EQ(board.m_bMustPutDown, 1);
}

TEST_F(PlayerBoardTest, DrawShowsBoardPiecesAndAMultiplyingMarkerButNoPiecesWhileOrdering)
{
    PlayerBoard board(&m_Device, 0);
    FillBoard(board, "R1 _ Y2 B3");
    m_pTable->m_aPieces[0].SetX(0.0f);  // moved away; drawing puts it back
    board.SetHoverSlot(1);
    // Counts run over the whole log, so it is emptied before each Draw.
    m_Device.ClearLog();
    board.Draw(&m_Device);
    EXPECT_EQ(m_pTable->m_aPieces[0].GetPosition(), PlayerBoard::SlotPosition(0));
    EXPECT_EQ(m_Device.Count(DeviceCall::SetTransform), 5u);  // board, three pieces, marker
    // Index 4 is the fifth and last transform: the marker is drawn after the pieces.
    EXPECT_EQ(m_Device.Find(DeviceCall::SetTransform, 4)->matrix, board.m_Marker.WorldMatrix());
    std::vector<std::pair<RenderState, uint32_t>> aStates;
    for (const DeviceRecord& record : m_Device.Records()) {
        if (record.call == DeviceCall::SetRenderState) {
            aStates.emplace_back(record.renderState, record.nValue);
        }
    }
    // Source times destination colour plus zero multiplies the marker into the picture behind it;
    // blending is then switched off again for later drawing.
    const std::vector<std::pair<RenderState, uint32_t>> kBlend = {
        {RenderState::AlphaBlendEnable, 1},
        {RenderState::SourceBlend, static_cast<uint32_t>(BlendFactor::DestinationColour)},
        {RenderState::DestinationBlend, static_cast<uint32_t>(BlendFactor::Zero)},
        {RenderState::AlphaBlendEnable, 0}};
    EXPECT_EQ(aStates, kBlend);

    m_Device.ClearLog();
    board.m_bOrdering = 1;
    board.Draw(&m_Device);
    // Only the board's own transform is left: the marker is missing too, although slot 1 is still
    // hovered.
    EXPECT_EQ(m_Device.Count(DeviceCall::SetTransform), 1u);
    EXPECT_EQ(m_Device.Count(DeviceCall::SetRenderState), 0u);

    m_Device.ClearLog();
    board.m_bOrdering = 0;
    board.SetHoverSlot(-1);
    board.Draw(&m_Device);
    // Without a hovered slot the board and its three pieces remain, and no blend state is touched.
    EXPECT_EQ(m_Device.Count(DeviceCall::SetTransform), 4u);
    EXPECT_EQ(m_Device.Count(DeviceCall::SetRenderState), 0u);
}

TEST_F(PlayerBoardTest, AnAssignedBoardOwnsItsOwnSlots)
{
    std::vector<PlayerBoard> aBoards(2);
    aBoards[1] = PlayerBoard(&m_Device, 1);
    FillBoard(aBoards[1], "R1 R2");
    PlayerBoard copy = aBoards[1];
    // Emptying a slot of the copy must not reach the board it was copied from.
    copy.SetSlot(0, kNoPiece);
    EXPECT_EQ(FormatSlots(aBoards[1]), "R1 R2");
    // Assignment replaces the default board's index as well as its slots.
    aBoards[0] = copy;
    EXPECT_EQ(aBoards[0].m_nIndex, 1);
    EXPECT_EQ(FormatSlots(aBoards[0]), "_ R2");
    aBoards.clear();  // each board frees only its own slots
    EXPECT_EQ(FormatSlots(copy), "_ R2");
}
}  // namespace
