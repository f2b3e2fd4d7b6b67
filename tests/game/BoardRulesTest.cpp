/*
 * Pins down how a PlayerBoard arranges its pieces, gives one up and decides that it has won.
 * Boards are written as slot text, loaded with FillBoard, changed by Order or PutDownLast and read
 * back with FormatSlots. The order and win tests walk tables of cases over one fixture board, and
 * the last test pins the pair counts for runs and sets. A table is installed first, because
 * ordering also moves the pieces that the table holds.
 */
#include <gtest/gtest.h>

#include "game/PlayerBoard.h"
#include "tests/game/GameHarness.h"
#include "tests/game/PieceNotation.h"

namespace {
class BoardRulesTest : public ::testing::Test {
protected:
    std::unique_ptr<GameTable> m_pTable = MakeBareTable();
    PlayerBoard m_Board;
    // The body runs before the members are destroyed, so the global table pointer is cleared while
    // the table still exists.
    ~BoardRulesTest() override { SetTable(nullptr); }
};

struct OrderCase {
    const char* szBoard;
    const char* szOrdered;
    const char* szPutDown;  // what PutDownLast gives up, "" for nothing
    // Checked only for rows of 15 pieces, once one has been put down.
    bool bWinsAfter;
};

// Groups stand one empty slot apart: runs, then sets, then leftovers with jokers first and the
// colours from B back to R. With Y4, R2 and R11 left over, R11 therefore ends in the highest slot
// and is given up. With no leftovers the last group is broken, as when Y9 L9 B9 loses B9.
const OrderCase kOrderCases[] = {
    {"R1 R2 R3 Y7 Y7 L7 J", "R1 R2 R3 _ Y7 L7 J _ Y7", "", false},
    {"R5 R6 J", "R5 R6 J", "", false},
    {"R5 R6 R6 R7", "R5 R6 R7 _ R6", "", false},
    {"L9 B9 J", "J _ B9 _ L9", "", false},
    {"R12 R13 R1", "R12 R13 _ R1", "", false},
    // Jokers fill a short set completely, both of them if two are left.
    {"R5 Y5 J J", "R5 Y5 J J", "", false},
    // A run of two takes only the first joker; the second is a leftover.
    {"B3 B4 J J", "B3 B4 J _ J", "", false},
    {"Y8 R8 B8 L8", "R8 Y8 L8 B8", "", false},
    // Input order does not matter: groups are sorted before anything is laid out.
    {"R7 R5 R6 _ _ B2", "R5 R6 R7 _ B2", "", false},
    {"", "", "", false},
    {"R5 R6 R7 Y9 L9 B9 B1 B2 B3 L11 L12 L13 Y4 R2 R11",
     "R5 R6 R7 _ L11 L12 L13 _ B1 B2 B3 _ Y9 L9 B9 _ Y4 _ R2 _ R11", "R11", false},
    {"R5 R6 R7 Y9 L9 B9 B1 B2 B3 L11 L12 L13 Y4 Y5 Y6",
     "R5 R6 R7 _ Y4 Y5 Y6 _ L11 L12 L13 _ B1 B2 B3 _ Y9 L9 B9", "B9", false},
    // Jokers are laid out first among the leftovers, so they go down only when nothing else is left.
    {"R1 R2 R3 Y1 Y2 Y3 L1 L2 L3 B1 B2 B3 B5 B7 J", "R1 R2 R3 _ Y1 Y2 Y3 _ L1 L2 L3 _ B1 B2 B3 _ J _ B5 _ B7",
     "B7", false},
    // Second copies and higher values that fit no run stay leftovers, colour 0 last.
    {"R1 R2 R3 Y5 Y6 Y7 L9 L10 L11 B1 B2 B3 R9 Y9 B13",
     "R1 R2 R3 _ Y5 Y6 Y7 _ L9 L10 L11 _ B1 B2 B3 _ B13 _ Y9 _ R9", "R9", false},
    {"R1 R2 R3 R4 Y5 Y6 Y7 Y8 L9 L10 L11 B1 B2 B3 B13",
     "R1 R2 R3 R4 _ Y5 Y6 Y7 Y8 _ L9 L10 L11 _ B1 B2 B3 _ B13", "B13", true},
};

TEST_F(BoardRulesTest, OrderLaysOutRunsSetsThenLeftoversAndPutDownLastGivesUpTheHighestSlot)
{
    for (const OrderCase& c : kOrderCases) {
        SCOPED_TRACE(c.szBoard);
        FillBoard(m_Board, c.szBoard);
        const int32_t nPieces = m_Board.CountPieces();
        m_Board.Order();
        EXPECT_EQ(FormatSlots(m_Board), c.szOrdered);
        EXPECT_EQ(m_Board.m_bOrdering, 0);
        EXPECT_EQ(m_Board.CountPieces(), nPieces);

        const int32_t nPutDown = m_Board.PutDownLast();
        // Rows with fewer than 15 pieces expect kNoPiece, shown as an empty string.
        EXPECT_EQ(nPutDown == kNoPiece ? "" : PieceName(nPutDown), c.szPutDown);
        EXPECT_EQ(m_Board.CountPieces(), nPutDown == kNoPiece ? nPieces : 14);
        if (nPieces == 15) {
            EXPECT_EQ(m_Board.IsWinning(), c.bWinsAfter ? 1 : 0);
        }
    }
}

TEST_F(BoardRulesTest, OrderMovesEveryPieceToItsNewSlot)
{
    FillBoard(m_Board, "Y2 _ R1 R3 R2");
    m_Board.Order();
    ASSERT_EQ(FormatSlots(m_Board), "R1 R2 R3 _ Y2");
    // Slot 3 is the gap before Y2 and has no piece to look up.
    for (int32_t s : {0, 1, 2, 4}) {
        const Vector3 v = m_pTable->m_aPieces[m_Board.GetSlot(s)].GetPosition();
        EXPECT_EQ(v.x, PlayerBoard::SlotPosition(s).x) << s;
    }
}

struct WinCase {
    const char* szBoard;
    int32_t nWins;
};

std::string Gap(int nSlots)
{
    std::string text;
    for (int i = 0; i < nSlots; ++i) {
        text += "_ ";
    }
    return text;
}

TEST_F(BoardRulesTest, IsWinningReadsGroupsByTheirRunAndSetMeasures)
{
    // Kept as named strings because kCases stores only their c_str() pointers.
    const std::string kAcrossRows = Gap(18) + "R1 R2 R3";
    const std::string kLastSlots = Gap(37) + "R1 R2 J";
    // A win needs a run: sets alone give 0. Gaps matter too, since R1 R2 R3 Y5 Y6 Y7 fails as one
    // group and wins once a gap splits it.
    const WinCase kCases[] = {
        {"R1 R2 R3 _ Y7 L7 B7 _ R9 R10 R11 R12 R13 _ B4 B5 B6", 1},
        {"Y7 L7 B7 _ R5 Y5 L5 _", 0},
        {"R1 R2 R3 Y7 L7 B7", 1},
        {"R1 R2 R3 Y5 Y6 Y7", 0},
        {"R1 R2 R3 _ Y5 Y6 Y7", 1},
        {"R1 R2 R3 R4 Y4 L4", 0},
        {"R12 R13 R1", 1},
        {"R1 J R3", 1},
        {"R1 R2 J", 1},
        {"J R2 R3", 1},
        {"R1 J J R4", 0},
        {"R1 R2 J _ R9 R10 R11", 1},
        {"R1 Y2 R3", 0},
        {"R9 R10 R11 _ R5 Y5 J", 1},
        {"R9 R10 R11 _ J R5 Y5", 1},
        {"R9 R10 R11 _ R5 J Y5", 1},
        {"R9 R10 R11 _ R5 R5 Y5", 1},
        {"R9 R10 R11 _ R1 J R5", 1},
        {"R5 Y5 J", 0},
        {"R1 J", 0},
        {"R9 R10 R11 _ R1 J", 0},
        {"", 0},
        {kAcrossRows.c_str(), 1},
        {kLastSlots.c_str(), 1},
    };
    for (const WinCase& c : kCases) {
        SCOPED_TRACE(c.szBoard);
        FillBoard(m_Board, c.szBoard);
        EXPECT_EQ(m_Board.IsWinning(), c.nWins);
    }
}

TEST_F(BoardRulesTest, MeasuresCountFittingPairsToTheGroupsEnd)
{
    FillBoard(m_Board, "R1 R2 R3 Y5 Y6 Y7");
    // A measure is the number of fitting neighbour pairs plus one. Four of the five pairs fit here
    // and R3 Y5 does not, so six pieces measure 5.
    EXPECT_EQ(m_Board.RunLength(0), 5);
    EXPECT_EQ(m_Board.RunLength(5), 1);
    FillBoard(m_Board, "R1 J J R4");
    EXPECT_EQ(m_Board.RunLength(0), 3);
    FillBoard(m_Board, "R5 Y5 L7 B7 J");
    // Y5 L7 is the one misfit among four pairs: 3 + 1 = 4.
    EXPECT_EQ(m_Board.SetLength(0), 4);
    FillBoard(m_Board, "R5 Y5 _ L5");
    // The gap ends the group, so L5 is not counted.
    EXPECT_EQ(m_Board.SetLength(0), 2);
}
}  // namespace
