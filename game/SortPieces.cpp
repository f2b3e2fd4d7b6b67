#include "game/SortPieces.h"

#include <algorithm>
#include <vector>

#include "game/PieceRules.h"

namespace {
// The kind a piece is grouped by; the jokers after every other kind.
int32_t KindOf(int32_t nId, SortKind kind)
{
    if (IsJoker(nId)) {
        return 100;
    }
    return kind == SortKind::ByColour ? PieceColour(nId) : PieceValue(nId);
}

int32_t OrderWithinKind(int32_t nId, SortKind kind)
{
    return kind == SortKind::ByColour ? PieceValue(nId) : PieceColour(nId);
}
}  // namespace

SlotLayout SortedLayout(const SlotLayout& anSlots, SortKind kind)
{
    std::vector<int32_t> anIds;
    for (int32_t nId : anSlots) {
        if (nId != kNoPiece) {
            anIds.push_back(nId);
        }
    }
    std::stable_sort(anIds.begin(), anIds.end(), [kind](int32_t a, int32_t b) {
        const int32_t nKindA = KindOf(a, kind);
        const int32_t nKindB = KindOf(b, kind);
        return nKindA != nKindB ? nKindA < nKindB : OrderWithinKind(a, kind) < OrderWithinKind(b, kind);
    });
    SlotLayout sorted{};
    sorted.fill(kNoPiece);
    size_t nSlot = 0;
    for (size_t i = 0; i < anIds.size(); ++i) {
        // One empty slot between kinds: 15 pieces in 14 kinds take 28 slots. Were there ever too
        // many pieces for the gaps, the rest would close up rather than fall off the board.
        const bool bNewKind = i > 0 && KindOf(anIds[i], kind) != KindOf(anIds[i - 1], kind);
        if (bNewKind && nSlot + 1 + (anIds.size() - i) <= sorted.size()) {
            ++nSlot;
        }
        sorted[nSlot++] = anIds[i];
    }
    return sorted;
}
