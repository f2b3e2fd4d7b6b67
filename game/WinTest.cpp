// The win test: reads the 40 slots as one sequence of groups separated by empty slots.
#include "game/WinTest.h"

#include "game/PieceRules.h"

namespace {
bool FollowsInRun(int32_t b, int32_t c)
{
    return PieceValue(b) == (PieceValue(c) + 1) % 13 && PieceColour(b) == PieceColour(c);
}

// The group from nSlot to the next empty slot: its first piece, and every later slot j that
// fits(j) accepts; a piece that does not fit stops nothing.
template <typename Fits>
int32_t CountFitting(const SlotLayout& anSlots, int32_t nSlot, Fits fits)
{
    int32_t nLength = 1;
    for (int32_t j = nSlot + 1; j < kSlotCount && anSlots[j] != kNoPiece; ++j) {
        if (fits(j)) {
            ++nLength;
        }
    }
    return nLength;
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

// Counts every fitting pair to the group's end.
int32_t RunLengthAt(const SlotLayout& a, int32_t nSlot)
{
    return CountFitting(a, nSlot, [&a](int32_t j) {
        const int32_t b = a[j];
        const int32_t c = a[j - 1];
        if (FollowsInRun(b, c) || IsJoker(c)) {
            return true;
        }
        if (!IsJoker(b)) {
            return false;
        }
        // A joker fills one gap when the piece after it goes on two values up, or ends the group.
        const int32_t e = j + 1 < kSlotCount ? a[j + 1] : kNoPiece;
        return e == kNoPiece ||
               (PieceValue(e) == (PieceValue(c) + 2) % 13 && PieceColour(e) == PieceColour(c));
    });
}

int32_t SetLengthAt(const SlotLayout& a, int32_t nSlot)
{
    return CountFitting(a, nSlot, [&a](int32_t j) {
        return PieceValue(a[j]) == PieceValue(a[j - 1]) || IsJoker(a[j - 1]) || IsJoker(a[j]);
    });
}
