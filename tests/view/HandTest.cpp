/*
 * Follows one piece at a time through the hand: taken from the stock or lifted from a board slot,
 * carried along, put down on another slot and drawn. The table, the board and the hand each record
 * piece numbers, with -1 for an empty hand or slot, so the tests check both ends of each transfer.
 * Refused moves must leave both sides as they were.
 */
#include <gtest/gtest.h>

#include "game/GameTable.h"
#include "game/PlayerBoard.h"
#include "platform/null/RecordingDevice.h"
#include "view/Hand.h"

namespace {
struct HandFixture : ::testing::Test {
    GameTable table;
    PlayerBoard board;
    Hand hand;

    void SetUp() override
    {
        table.PrepareStock();
        SetTable(&table);
        hand.SetPosition({0.0f, 105.0f, -57.0f});
    }
    // The table dies with the fixture, so the global pointer to it must not stay behind.
    void TearDown() override { SetTable(nullptr); }
};
}  // namespace

TEST_F(HandFixture, TakeFromTableCarriesTheNextStockPieceTilted)
{
    // Read before the take, which uses up this entry of the order and lowers the remaining count.
    const int32_t nExpected = table.m_anOrder[table.m_nNextTake];
    const int32_t nRemaining = table.m_nRemaining;
    testing::internal::CaptureStdout();
    hand.TakeFromTable(table);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Hand " + std::to_string(nExpected) + "\n");
    ASSERT_EQ(hand.m_nPiece, nExpected);
    EXPECT_EQ(hand.m_pPiece, &table.GetPiece(nExpected));
    // Pi + 0.1: the piece stands tilted a little beyond half a turn.
    EXPECT_EQ(hand.m_pPiece->GetAngleX(), 3.2415926f);
    EXPECT_EQ(table.m_nRemaining, nRemaining - 1);

    hand.UpdateCarriedPiece();
    const Vector3 vPiece = hand.m_pPiece->GetPosition();
    // The piece hangs at a fixed offset from the hand at (0, 105, -57): 4.2 to the left, 0.2 lower
    // and 2 further in z.
    EXPECT_FLOAT_EQ(vPiece.x, -4.2f);
    EXPECT_FLOAT_EQ(vPiece.y, 104.8f);
    EXPECT_FLOAT_EQ(vPiece.z, -55.0f);
}

TEST_F(HandFixture, TakeFromAnEmptyStockLeavesTheHandEmpty)
{
    // Only the count is set to zero; the order still holds pieces, so it is the count that must
    // stop the take.
    table.m_nRemaining = 0;
    hand.TakeFromTable(table);
    EXPECT_EQ(hand.m_nPiece, -1);
    hand.UpdateCarriedPiece();  // nothing to move
}

TEST_F(HandFixture, LiftAndPutFollowTheirConditions)
{
    board.SetSlot(3, 42);
    hand.GetFromBoard(board, 4);  // empty slot: nothing
    EXPECT_EQ(hand.m_nPiece, -1);

    hand.GetFromBoard(board, 3);
    EXPECT_EQ(hand.m_nPiece, 42);
    EXPECT_EQ(hand.m_pPiece, &table.GetPiece(42));
    EXPECT_EQ(board.GetSlot(3), -1);

    // Slot 5 serves both refusals: lifting while carrying would lose piece 42, and putting down on
    // it would lose piece 7.
    board.SetSlot(5, 7);
    hand.GetFromBoard(board, 5);  // already carrying: nothing
    EXPECT_EQ(hand.m_nPiece, 42);
    EXPECT_EQ(board.GetSlot(5), 7);

    hand.PutOnBoard(board, 5);  // occupied: nothing
    EXPECT_EQ(hand.m_nPiece, 42);
    EXPECT_EQ(board.GetSlot(5), 7);

    // A successful put hands the number to the slot, empties the hand and moves the piece itself
    // to the slot's position.
    hand.PutOnBoard(board, 39);
    EXPECT_EQ(hand.m_nPiece, -1);
    EXPECT_EQ(board.GetSlot(39), 42);
    const Vector3 vSlot = PlayerBoard::SlotPosition(39);
    EXPECT_EQ(table.GetPiece(42).GetPosition(), vSlot);
    EXPECT_EQ(table.GetPiece(42).GetAngleX(), 3.2415926f);

    hand.PutOnBoard(board, 10);  // empty hand: nothing
    EXPECT_EQ(board.GetSlot(10), -1);
}

TEST_F(HandFixture, DrawsTheCarriedPieceBeforeItself)
{
    RecordingDevice device;
    hand.DrawWithPiece(&device);
    // An empty hand sets one transform, its own; a carried piece adds a second, which must come
    // first.
    ASSERT_EQ(device.Count(DeviceCall::SetTransform), 1u);
    EXPECT_EQ(device.Find(DeviceCall::SetTransform)->matrix, hand.WorldMatrix());

    // Clears the first drawing from the log so that the counts and indexes below start afresh.
    device.ClearLog();
    board.SetSlot(0, 9);
    hand.GetFromBoard(board, 0);
    hand.UpdateCarriedPiece();
    hand.DrawWithPiece(&device);
    ASSERT_EQ(device.Count(DeviceCall::SetTransform), 2u);
    EXPECT_EQ(device.Find(DeviceCall::SetTransform, 0)->matrix, table.GetPiece(9).WorldMatrix());
    EXPECT_EQ(device.Find(DeviceCall::SetTransform, 1)->matrix, hand.WorldMatrix());
}
