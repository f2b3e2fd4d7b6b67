#include <gtest/gtest.h>

#include <algorithm>

#include "game/SortPieces.h"
#include "tests/game/PieceNotation.h"

namespace {
SlotLayout Layout(const std::string& sSlots)
{
    const std::vector<int32_t> anIds = ParseSlots(sSlots);
    SlotLayout layout{};
    layout.fill(-1);
    std::copy(anIds.begin(), anIds.end(), layout.begin());
    return layout;
}

std::string Format(const SlotLayout& layout)
{
    const auto pLast = std::find_if(layout.rbegin(), layout.rend(), [](int32_t nId) { return nId != -1; });
    std::string sText;
    for (auto p = layout.begin(); p != pLast.base(); ++p) {
        sText += (sText.empty() ? "" : " ") + (*p == -1 ? std::string("_") : PieceName(*p));
    }
    return sText;
}
}  // namespace

// Kinds apart by one empty slot, jokers last; gaps and slots of the rack as it was do not matter.
TEST(SortPieces, ByColourAndByValue)
{
    struct Case {
        const char* szBoard;
        SortKind kind;
        const char* szSorted;
    };
    const Case aCases[] = {
        {"R7 Y1 _ J R2 B13 _ _ Y1", SortKind::ByColour, "R2 R7 _ Y1 Y1 _ B13 _ J"},
        {"R7 Y1 _ J R2 B13 _ _ Y1", SortKind::ByValue, "Y1 Y1 _ R2 _ R7 _ B13 _ J"},
        {"B5 L5 Y5 R5", SortKind::ByValue, "R5 Y5 L5 B5"},
        {"J J", SortKind::ByColour, "J J"},
        {"", SortKind::ByValue, ""},
        // Fifteen pieces of fifteen kinds would need 29 slots: they fit with every gap.
        {"R1 R2 R3 R4 R5 R6 R7 R8 R9 R10 R11 R12 R13 J J", SortKind::ByValue,
         "R1 _ R2 _ R3 _ R4 _ R5 _ R6 _ R7 _ R8 _ R9 _ R10 _ R11 _ R12 _ R13 _ J J"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szBoard);
        EXPECT_EQ(Format(SortedLayout(Layout(c.szBoard), c.kind)), c.szSorted);
    }
}
