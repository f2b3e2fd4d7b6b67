#include <gtest/gtest.h>

#include <algorithm>

#include "game/BoardEvaluator.h"
#include "game/PieceRules.h"
#include "game/WinTest.h"
#include "tests/game/PieceNotation.h"

namespace {
std::vector<int32_t> Pieces(const char* szText)
{
    return ParseSlots(szText);
}

std::vector<int32_t> Occupied(const SlotLayout& layout)
{
    std::vector<int32_t> anIds;
    for (int32_t nId : layout) {
        if (nId != kNoPiece) {
            anIds.push_back(nId);
        }
    }
    std::sort(anIds.begin(), anIds.end());
    return anIds;
}

std::string Format(const SlotLayout& layout)
{
    std::string text;
    for (int32_t nId : layout) {
        text += (nId == kNoPiece ? std::string("_") : PieceName(nId)) + " ";
    }
    return text;
}

struct MissingCase {
    const char* szBoard;  // 14 pieces
    int32_t nMissing;
};

const MissingCase kMissingCases[] = {
    // Already winning: runs, a set, a long run.
    {"R1 R2 R3 Y7 L7 B7 R9 R10 R11 R12 R13 B4 B5 B6", 0},
    // One piece short of a run (B3 or B6), Y12 in the way.
    {"R1 R2 R3 Y7 L7 B7 R9 R10 R11 R12 R13 B4 B5 Y12", 1},
    // One piece short of a set (any 7), L12 in the way.
    {"R1 R2 R3 Y7 L7 R9 R10 R11 R12 R13 B4 B5 B6 L12", 1},
    // A joker fills the gap of a run, or the third place of a set.
    {"R1 J R3 Y7 L7 B7 R9 R10 R11 R12 R13 B4 B5 B6", 0},
    {"R1 R2 R3 Y7 L7 J R9 R10 R11 R12 R13 B4 B5 B6", 0},
    // Runs go on from 13 to 1.
    {"R12 R13 R1 Y7 L7 B7 B9 B10 B11 L2 L3 L4 L5 L6", 0},
    {"R12 R13 Y7 L7 B7 B9 B10 B11 L2 L3 L4 L5 L6 Y1", 1},
    // Only sets: a run needs two more pieces whichever spare pieces it starts from.
    {"R5 Y5 L5 B5 R7 Y7 L7 R9 Y9 L9 R11 Y11 L11 B11", 2},
    // Two jokers can lead a run; one between any two pieces reads as a set to the win test.
    {"J J R4 Y7 L7 B7 R9 R10 R11 R12 R13 B4 B5 B6", 0},
    {"R1 J R4 Y7 L7 B7 R9 R10 R11 R12 R13 B4 B5 B6", 0},
    {"R1 J J R4 Y7 L7 B7 R9 R10 R11 R12 R13 B5 B6", 0},
    {"R1 R2 J J Y7 L7 B7 R9 R10 R11 R12 R13 B5 B6", 0},
};

TEST(BoardEvaluatorTest, MissingForWinCountsThePiecesStillToTake)
{
    for (const MissingCase& c : kMissingCases) {
        SCOPED_TRACE(c.szBoard);
        const std::vector<int32_t> anBoard = Pieces(c.szBoard);
        EXPECT_EQ(BoardEvaluator::MissingForWin(anBoard, {}), c.nMissing);
        // "Can win now" and "a layout the win test accepts" are the same thing.
        const std::optional<SlotLayout> layout = BoardEvaluator::ArrangeForWin(anBoard);
        ASSERT_EQ(layout.has_value(), c.nMissing == 0);
        if (layout) {
            EXPECT_EQ(IsWinningLayout(*layout), 1) << Format(*layout);
            std::vector<int32_t> anSorted = anBoard;
            std::sort(anSorted.begin(), anSorted.end());
            EXPECT_EQ(Occupied(*layout), anSorted);
        }
    }
}

TEST(BoardEvaluatorTest, APieceNoCopyOfWhichIsLeftIsNotCountedOn)
{
    // L1 L2 want L3 or L13 in place of Y4. With every copy of both and both jokers put down, that
    // run is dead and the board needs two pieces (a third 1 or 2 and one more, say).
    const std::vector<int32_t> anBoard = Pieces("Y7 L7 B7 R5 R6 R7 R8 B10 B11 B12 B13 L1 L2 Y4");
    EXPECT_EQ(BoardEvaluator::MissingForWin(anBoard, {}), 1);
    EXPECT_EQ(BoardEvaluator::MissingForWin(anBoard, Pieces("L3 L3 L13 L13 J J")), 2);
}

struct PutDownCase {
    const char* szBoard;  // 15 pieces
    const char* szSeen;
    std::vector<const char*> aszChoices;  // any of these is right
    bool bWinsAfter;
};

TEST(BoardEvaluatorTest, ChoosePutDownKeepsWhatStandsClosestToAWin)
{
    const char* szTwoPairs = "R1 R2 R3 Y7 L7 B7 R9 R10 R11 R12 B4 B5 L1 L2 Y12";
    const PutDownCase kCases[] = {
        {"R1 R2 R3 Y7 L7 B7 R9 R10 R11 R12 R13 B4 B5 B6 Y12", "", {"Y12"}, true},
        // The joker completes B4 B5: the stray piece goes, never the joker.
        {"R1 R2 R3 Y7 L7 B7 R9 R10 R11 R12 R13 B4 B5 J Y12", "", {"Y12"}, true},
        // The piece of four in a row that is not needed keeps the run and wins.
        {"R1 R2 R3 R4 Y7 L7 B7 R9 R10 R11 R12 R13 B4 B5 B6", "", {"R1", "R4", "R9", "R13"}, true},
        // Two pairs, one of which can be kept: the one whose missing pieces are all face up goes.
        {szTwoPairs, "B3 B3 B6 B6", {"B4", "B5"}, false},
        {szTwoPairs, "L3 L3 L13 L13", {"L1", "L2"}, false},
    };
    for (const PutDownCase& c : kCases) {
        SCOPED_TRACE(std::string(c.szBoard) + " / seen " + c.szSeen);
        const std::vector<int32_t> anBoard = Pieces(c.szBoard);
        const int32_t nPutDown = BoardEvaluator::ChoosePutDown(anBoard, Pieces(c.szSeen));
        ASSERT_NE(std::find(anBoard.begin(), anBoard.end(), nPutDown), anBoard.end());
        const std::string name = PieceName(nPutDown);
        EXPECT_NE(std::find(c.aszChoices.begin(), c.aszChoices.end(), name), c.aszChoices.end()) << name;

        std::vector<int32_t> anRest = anBoard;
        std::erase(anRest, nPutDown);
        EXPECT_EQ(BoardEvaluator::MissingForWin(anRest, Pieces(c.szSeen)) == 0, c.bWinsAfter);
        // Arranged for the put-down, the 15 do not win yet; without the put-down piece they do.
        const std::optional<SlotLayout> layout = BoardEvaluator::ArrangeForWinAfterPutDown(anBoard, nPutDown);
        ASSERT_EQ(layout.has_value(), c.bWinsAfter);
        if (layout) {
            EXPECT_EQ(IsWinningLayout(*layout), 0) << Format(*layout);
            SlotLayout after = *layout;
            std::replace(after.begin(), after.end(), nPutDown, kNoPiece);
            EXPECT_EQ(IsWinningLayout(after), 1) << Format(after);
            std::vector<int32_t> anSorted = anBoard;
            std::sort(anSorted.begin(), anSorted.end());
            EXPECT_EQ(Occupied(*layout), anSorted);
        }
    }
}

TEST(BoardEvaluatorTest, ArrangeForWinRefusesWhatCannotWin)
{
    // Sets only never win; neither do pieces that are not distinct, nor an empty board.
    EXPECT_FALSE(BoardEvaluator::ArrangeForWin(Pieces("R5 Y5 L5 R7 Y7 L7")).has_value());
    EXPECT_FALSE(BoardEvaluator::ArrangeForWin({0, 1, 2, 2}).has_value());
    EXPECT_FALSE(BoardEvaluator::ArrangeForWin({}).has_value());
    EXPECT_FALSE(BoardEvaluator::ArrangeForWinAfterPutDown(Pieces("R1 R2 R3 Y4"), 99).has_value());
    EXPECT_EQ(BoardEvaluator::ChoosePutDown({}, {}), kNoPiece);
}
}  // namespace
