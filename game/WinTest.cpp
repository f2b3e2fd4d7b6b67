// The win test: reads the 40 slots as one sequence of groups separated by empty slots.
#include "game/WinTest.h"

#include "game/PieceRules.h"

namespace {
bool FollowsInRun(int32_t b, int32_t c)
{
    return PieceValue(b) == (PieceValue(c) + 1) % 13 && PieceColour(b) == PieceColour(c);
}
}  // namespace

int32_t IsWinningLayout(const SlotLayout& anSlots)
{
    bool bHasRun = false;
    int32_t a = 0;
    while (a < kSlotCount) {
        if (anSlots[a] == kNoPiece) {
            ++a;
            continue;
        }
        int32_t nLength = RunLengthAt(anSlots, a);
        if (nLength >= 3) {
            bHasRun = true;
        } else {
            nLength = SetLengthAt(anSlots, a);
            if (nLength < 3) {
                return 0;
            }
        }
        a += nLength;
    }
    return bHasRun ? 1 : 0;
}

// Counts every fitting pair to the group's end; a pair that does not fit stops nothing.
int32_t RunLengthAt(const SlotLayout& anSlots, int32_t nSlot)
{
    int32_t nLength = 1;
    for (int32_t j = nSlot + 1; j < kSlotCount && anSlots[j] != kNoPiece; ++j) {
        const int32_t b = anSlots[j];
        const int32_t c = anSlots[j - 1];
        if (FollowsInRun(b, c) || IsJoker(c)) {
            ++nLength;
        } else if (IsJoker(b)) {
            // A joker fills one gap when the piece after it goes on two values up, or ends the group.
            const int32_t e = j + 1 < kSlotCount ? anSlots[j + 1] : kNoPiece;
            if (e == kNoPiece ||
                (PieceValue(e) == (PieceValue(c) + 2) % 13 && PieceColour(e) == PieceColour(c))) {
                ++nLength;
            }
        }
    }
    return nLength;
}

int32_t SetLengthAt(const SlotLayout& anSlots, int32_t nSlot)
{
    int32_t nLength = 1;
    for (int32_t j = nSlot + 1; j < kSlotCount && anSlots[j] != kNoPiece; ++j) {
        const int32_t b = anSlots[j];
        const int32_t c = anSlots[j - 1];
        if (PieceValue(b) == PieceValue(c) || IsJoker(c) || IsJoker(b)) {
            ++nLength;
        }
    }
    return nLength;
}
