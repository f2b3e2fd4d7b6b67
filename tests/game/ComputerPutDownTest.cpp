#include <gtest/gtest.h>

#include <algorithm>

#include "game/ComputerPutDown.h"
#include "game/PlayerBoard.h"
#include "platform/null/RecordingDevice.h"
#include "tests/game/GameHarness.h"
#include "tests/game/PieceNotation.h"

namespace {
class ComputerPutDownTest : public ::testing::Test {
protected:
    ~ComputerPutDownTest() override
    {
        SetComputerLevel(ComputerLevel::Classic);
        SetTable(nullptr);
    }
    std::unique_ptr<GameTable> m_pTable = MakeBareTable();
};

TEST_F(ComputerPutDownTest, ClassicOrdersAndGivesUpTheHighestSlotStrongLaysOutTheWin)
{
    // Both give up Y12. Classic's run R1 R2 R3 R4 leaves Y4 and L4 alone; Strong makes the set
    // R4 Y4 L4 and wins.
    const char* szBoard = "R1 R2 R3 R4 Y4 L4 B9 B10 B11 B12 B13 Y7 L7 B7 Y12";
    PutDownRecord record;
    PlayerBoard classic;
    classic.m_nIndex = 1;
    FillBoard(classic, szBoard);
    EXPECT_EQ(PieceName(ComputerPutDown(classic, record)), "Y12");
    EXPECT_EQ(FormatSlots(classic), "R1 R2 R3 R4 _ B9 B10 B11 B12 B13 _ Y7 L7 B7 _ L4 _ Y4");
    EXPECT_EQ(classic.IsWinning(), 0);

    PlayerBoard strong;
    strong.m_nIndex = 2;
    strong.SetLevel(ComputerLevel::Strong);
    FillBoard(strong, szBoard);
    EXPECT_EQ(PieceName(ComputerPutDown(strong, record)), "Y12");
    EXPECT_EQ(strong.CountPieces(), 14);
    EXPECT_EQ(strong.IsWinning(), 1) << FormatSlots(strong);
    EXPECT_EQ(record.Ids(1), ParseSlots("Y12"));
    EXPECT_EQ(record.Ids(2), ParseSlots("Y12"));

    // A Strong board that cannot win after its put-down is left ordered as Classic orders it.
    PlayerBoard stuck;
    stuck.SetLevel(ComputerLevel::Strong);
    FillBoard(stuck, "R5 R6 R7 Y9 L9 B9 B1 B2 B3 L11 L12 L13 Y4 R2 R11");
    ComputerPutDown(stuck, record);
    EXPECT_EQ(stuck.CountPieces(), 14);
    EXPECT_EQ(stuck.IsWinning(), 0);
    const std::string laidOut = FormatSlots(stuck);
    stuck.Order();
    EXPECT_EQ(FormatSlots(stuck), laidOut);
}

TEST_F(ComputerPutDownTest, TheLevelIsTheOneSetWhenTheComputersBoardIsMade)
{
    RecordingDevice device;
    device.SetRecording(false);
    EXPECT_EQ(PlayerBoard(&device, 1).GetLevel(), ComputerLevel::Classic);
    SetComputerLevel(ComputerLevel::Strong);
    const PlayerBoard human(&device, 0);
    const PlayerBoard computer(&device, 3);
    EXPECT_EQ(human.GetLevel(), ComputerLevel::Classic);
    EXPECT_EQ(computer.GetLevel(), ComputerLevel::Strong);
    PlayerBoard copy;
    copy = computer;  // the game copies its boards into place
    EXPECT_EQ(copy.GetLevel(), ComputerLevel::Strong);
    SetComputerLevel(ComputerLevel::Classic);
    EXPECT_EQ(copy.GetLevel(), ComputerLevel::Strong);  // a running game keeps its level
    EXPECT_STREQ(ComputerLevelName(ComputerLevel::Strong), "Strong");
    EXPECT_STREQ(ComputerLevelName(ComputerLevel::Classic), "Classic");
}

TEST_F(ComputerPutDownTest, TheStrongChoiceDependsOnlyOnItsBoardAndWhatLiesFaceUp)
{
    // The same board and the same put-downs, with the stock in other orders and the other boards
    // holding other pieces: the same choice and the same layout every time.
    const std::vector<int32_t> anMine = ParseSlots("R1 R2 R3 Y7 L7 B7 R9 R10 R11 R12 B4 B5 L1 L2 Y12");
    const std::vector<int32_t> anSeen = ParseSlots("B3 B3 B6 L4");
    std::vector<int32_t> anOthers;
    for (int32_t nId = 0; nId < kPieceCount; ++nId) {
        if (std::find(anMine.begin(), anMine.end(), nId) == anMine.end() &&
            std::find(anSeen.begin(), anSeen.end(), nId) == anSeen.end()) {
            anOthers.push_back(nId);
        }
    }
    std::string firstLayout;
    int32_t nFirstChoice = kNoPiece;
    for (uint32_t nVariant = 0; nVariant < 4; ++nVariant) {
        SCOPED_TRACE(nVariant);
        std::rotate(anOthers.begin(), anOthers.begin() + 17 * nVariant % anOthers.size(), anOthers.end());
        if (nVariant % 2 == 1) {
            std::reverse(anOthers.begin(), anOthers.end());
        }
        for (size_t p = 0; p < anOthers.size(); ++p) {
            m_pTable->m_anOrder[p] = anOthers[p];  // the stock, then another board of 14
        }
        m_pTable->m_nRemaining = static_cast<int32_t>(anOthers.size()) - 14;
        m_pTable->m_PutDowns.Clear();
        for (int32_t nId : anSeen) {
            m_pTable->m_PutDowns.Add(0, nId);
        }
        PlayerBoard other;
        other.m_nIndex = 2;
        for (int32_t s = 0; s < 14; ++s) {
            other.SetSlot(s, anOthers[anOthers.size() - 1 - static_cast<size_t>(s)]);
        }
        PlayerBoard mine;
        mine.m_nIndex = 1;
        mine.SetLevel(ComputerLevel::Strong);
        for (size_t s = 0; s < anMine.size(); ++s) {
            mine.SetSlot(static_cast<int32_t>(s), anMine[s]);
        }
        const int32_t nChoice = ComputerPutDown(mine, m_pTable->m_PutDowns);
        if (nVariant == 0) {
            nFirstChoice = nChoice;
            firstLayout = FormatSlots(mine);
        }
        EXPECT_EQ(nChoice, nFirstChoice);
        EXPECT_EQ(FormatSlots(mine), firstLayout);
    }
    // What lies face up does count: B3 and B6 are scarce, so the B pair is given up.
    EXPECT_TRUE(PieceName(nFirstChoice) == "B4" || PieceName(nFirstChoice) == "B5")
        << PieceName(nFirstChoice);
}
}  // namespace
