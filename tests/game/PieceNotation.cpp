/*
 * Turns board text into piece ids and back, so that tests can state and compare boards as short
 * strings. FillBoard writes the slots ParseSlots reads, and FormatSlots joins the names PieceName
 * gives. Both copies of a face share one name, so the text doesn't tell which copy lies in a slot.
 */
#include "tests/game/PieceNotation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "game/PlayerBoard.h"

namespace {
constexpr char kColours[] = "RYLB";
}

std::vector<int32_t> ParseSlots(const std::string& text)
{
    std::vector<int32_t> anSlots;
    // Ids already given out in this text, so that a repeated word gets the second copy.
    bool abUsed[kPieceCount] = {};
    std::istringstream stream(text);
    std::string word;
    while (stream >> word) {
        if (word == "_") {
            anSlots.push_back(kNoPiece);
            continue;
        }
        int32_t anCopies[2] = {104, 105};
        if (word != "J") {
            const char* pColour = std::strchr(kColours, word[0]);
            const int32_t nFace = std::stoi(word.substr(1));
            EXPECT_TRUE(pColour != nullptr && nFace >= 1 && nFace <= 13) << word;
            const int32_t nColour = static_cast<int32_t>(pColour - kColours);
            // A colour spans 26 ids, two runs of 13 faces: L5 gives 26 * 2 + 5 - 1 = 56, and its
            // second copy 69.
            anCopies[0] = 26 * nColour + nFace - 1;
            anCopies[1] = anCopies[0] + 13;
        }
        const int32_t nId = !abUsed[anCopies[0]] ? anCopies[0] : anCopies[1];
        EXPECT_FALSE(abUsed[nId]) << "more than two of " << word;
        abUsed[nId] = true;
        anSlots.push_back(nId);
    }
    return anSlots;
}

std::string PieceName(int32_t nId)
{
    if (IsJoker(nId)) {
        return "J";
    }
    return kColours[PieceColour(nId)] + std::to_string(PieceValue(nId) + 1);
}

std::string FormatSlots(const PlayerBoard& board)
{
    // Stays -1 on an empty board, which makes the text empty.
    int32_t nLast = -1;
    for (int32_t s = 0; s < kSlotCount; ++s) {
        if (board.GetSlot(s) != kNoPiece) {
            nLast = s;
        }
    }
    std::string text;
    for (int32_t s = 0; s <= nLast; ++s) {
        text +=
            (s ? " " : "") + (board.GetSlot(s) == kNoPiece ? std::string("_") : PieceName(board.GetSlot(s)));
    }
    return text;
}

void FillBoard(PlayerBoard& board, const std::string& text)
{
    // A short text sets only its leading slots, so old contents must go first.
    board.ClearSlots();
    const std::vector<int32_t> anSlots = ParseSlots(text);
    ASSERT_LE(anSlots.size(), static_cast<size_t>(kSlotCount));
    for (size_t s = 0; s < anSlots.size(); ++s) {
        board.SetSlot(static_cast<int32_t>(s), anSlots[s]);
    }
}
