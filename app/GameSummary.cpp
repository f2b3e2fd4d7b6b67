/*
 * Words a finished game's result as lines of text. GameSummaryLines picks the headline from
 * nWinner and, when there is a winner, has GroupLines cut the board into groups from the lowest
 * slot up; GroupWords then words each group. Nothing is kept between calls.
 */
#include "app/GameSummary.h"

#include <algorithm>
#include <iterator>

#include "app/Hint.h"
#include "game/PieceRules.h"

namespace {
std::string Joined(const std::vector<std::string>& asWords, const char* szBetween)
{
    std::string sText;
    for (const std::string& sWord : asWords) {
        sText += (sText.empty() ? "" : szBetween) + sWord;
    }
    return sText;
}

// The groups in the order the win test read them: a run where its measure reached 3, else a set.
std::vector<std::string> GroupLines(const SlotLayout& anSlots)
{
    std::vector<std::string> asLines;
    for (int32_t a = 0; a < kSlotCount;) {
        // An empty slot belongs to no group and gets no line.
        if (anSlots[static_cast<size_t>(a)] == kNoPiece) {
            ++a;
            continue;
        }
        // The run is measured first, so a stretch that would pass as a run and as a set is worded
        // as a run.
        int32_t nLength = RunLengthAt(anSlots, a);
        const bool bRun = nLength >= 3;
        if (!bRun) {
            nLength = SetLengthAt(anSlots, a);
        }
        // At least one slot is used up per pass, so the walk ends whatever the set measure
        // returns.
        nLength = std::max(nLength, 1);
        std::vector<int32_t> anIds;
        for (int32_t s = a; s < a + nLength && s < kSlotCount; ++s) {
            anIds.push_back(anSlots[static_cast<size_t>(s)]);
        }
        asLines.push_back(GroupWords(anIds, bRun));
        // Goes on behind the group: one of 3 at slot 0 leads to slot 3.
        a += nLength;
    }
    return asLines;
}
}  // namespace

std::string GroupWords(const std::vector<int32_t>& anIds, bool bRun)
{
    std::vector<int32_t> anPieces;
    // Jokers have no colour or value of their own to compare, so the group is judged by its other
    // pieces.
    std::copy_if(anIds.begin(), anIds.end(), std::back_inserter(anPieces),
                 [](int32_t n) { return !IsJoker(n); });
    // False for a group of jokers alone, which also keeps anPieces[0] from being read when there
    // is none.
    const auto Shared = [&](auto fnKind) {
        return !anPieces.empty() && std::all_of(anPieces.begin(), anPieces.end(),
                                                [&](int32_t n) { return fnKind(n) == fnKind(anPieces[0]); });
    };
    std::vector<std::string> asWords;
    if (bRun && Shared(PieceColour)) {
        for (int32_t nId : anIds) {
            // Values count from 0 and are shown from 1, so value 6 reads "7".
            asWords.push_back(IsJoker(nId) ? std::string("joker") : std::to_string(PieceValue(nId) + 1));
        }
        return std::string("Run: ") + ColourName(PieceColour(anPieces[0])) + " " + Joined(asWords, " ");
    }
    if (!bRun && Shared(PieceValue)) {
        for (int32_t nId : anIds) {
            asWords.push_back(IsJoker(nId) ? std::string("joker") : ColourName(PieceColour(nId)));
        }
        return "Set of " + std::to_string(PieceValue(anPieces[0]) + 1) + "s: " + Joined(asWords, ", ");
    }
    // Reached by mixed groups and by jokers alone: three jokers read as a run give "Run: joker,
    // joker, joker".
    for (int32_t nId : anIds) {
        asWords.push_back(PieceWords(nId));
    }
    return std::string(bRun ? "Run: " : "Set: ") + Joined(asWords, ", ");
}

std::vector<std::string> GameSummaryLines(const GameResult& result)
{
    std::vector<std::string> asLines;
    if (result.nWinner == 0) {
        asLines.push_back("You won, with these groups:");
    } else if (result.nWinner > 0) {
        asLines.push_back("Computer " + std::to_string(result.nWinner) + " won, with these groups:");
    } else {
        asLines.push_back("The stock ran out: nobody won.");
    }
    if (result.nWinner >= 0) {
        for (const std::string& sGroup : GroupLines(result.winningBoard)) {
            asLines.push_back("  " + sGroup);
        }
    }
    asLines.push_back("Rounds played: " + std::to_string(result.nRounds));
    asLines.push_back("F5: new game");
    return asLines;
}
