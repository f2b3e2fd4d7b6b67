// Ordering: runs per colour, then sets, then leftovers, and the computer's put-down.
#include "game/PlayerBoard.h"

#include <cassert>
#include <utility>

namespace {
constexpr int32_t kGroupCount = 5;  // colours 0..3, then the jokers
// Also the index of the jokers' group, so loops over the colours alone stop before it.
constexpr int32_t kJokers = 4;

// One colour's pieces (or the jokers); a laid-out piece is marked used (-1) in place.
struct Group {
    int32_t anIds[kSlotCount] = {};
    int32_t nCount = 0;
};

// A run or a set in the order it is to be written to the slots. A count of 0 means that none was
// found, which is what ends the extracting loops in Order.
struct Layout {
    int32_t anIds[kSlotCount] = {};
    int32_t nCount = 0;
    void Add(int32_t nId) { anIds[nCount++] = nId; }
};

// By value, ascending; among equal values the earliest stays first.
void SortByValue(Group& group)
{
    // Selection sort in place. ExtractRun relies on the ascending order, as it looks for the next
    // value only further on in the group.
    for (int32_t i = 0; i + 1 < group.nCount; ++i) {
        int32_t nMin = i;
        for (int32_t j = i + 1; j < group.nCount; ++j) {
            if (PieceValue(group.anIds[j]) < PieceValue(group.anIds[nMin])) {
                nMin = j;
            }
        }
        if (nMin != i) {
            std::swap(group.anIds[i], group.anIds[nMin]);
        }
    }
}

// The entry filled need not be the piece's own: it can lie further forward, left free by an
// earlier run. ExtractRun tries the pieces front to back, so those that remain still stand in
// ascending order.
void PutBackIntoFirstUsed(Group& group, int32_t nId)
{
    for (int32_t i = 0; i < group.nCount; ++i) {
        if (group.anIds[i] == kNoPiece) {
            group.anIds[i] = nId;
            return;
        }
    }
    assert(false);  // the piece's own entry is used
}

// Two or more pieces upward by +1 in a sorted group, scanning forward only.
Layout ExtractRun(Group& group)
{
    Layout run;
    const int32_t n = group.nCount;
    if (n < 2) {
        return run;
    }
    int32_t nStart = 0;
    // Each pass tries the next remaining piece as a start and moves nStart on by at least one, so
    // the loop ends. Values 3, 3, 4, 6 give the run 3, 4; the next call finds 3 alone, then 6
    // alone, and returns an empty run.
    do {
        int32_t k = nStart;
        while (k < n && group.anIds[k] == kNoPiece) {
            ++k;
        }
        if (k == n) {
            nStart = n;
            break;
        }
        run.Add(group.anIds[k]);
        group.anIds[k] = kNoPiece;
        nStart = k + 1;
        for (int32_t j = nStart; j < n; ++j) {
            const int32_t nId = group.anIds[j];
            if (nId != kNoPiece && PieceValue(nId) == (PieceValue(run.anIds[run.nCount - 1]) + 1) % 13) {
                run.Add(nId);
                group.anIds[j] = kNoPiece;
            }
        }
        // A lone piece goes back for the sets and the leftovers. It lands before nStart, so this
        // call does not try it again.
        if (run.nCount == 1) {
            PutBackIntoFirstUsed(group, run.anIds[0]);
            run.nCount = 0;
        }
    } while (run.nCount == 0 && nStart < n);
    return run;
}

// Three or more of one value, started from colour 0 or 1, one per colour, filled up with jokers.
Layout ExtractSet(Group (&groups)[kGroupCount])
{
    for (int32_t c = 0; c <= 1; ++c) {
        for (int32_t i = 0; i < groups[c].nCount; ++i) {
            if (groups[c].anIds[i] == kNoPiece) {
                continue;
            }
            Layout set;
            // Only the places are noted while the set grows. Nothing is marked used before it has
            // three pieces, so a failed try leaves the groups as they were.
            int32_t anGroup[kSlotCount] = {};
            int32_t anEntry[kSlotCount] = {};
            auto add = [&](int32_t g, int32_t e) {
                anGroup[set.nCount] = g;
                anEntry[set.nCount] = e;
                set.Add(groups[g].anIds[e]);
            };
            add(c, i);
            for (int32_t d = c + 1; d <= 3; ++d) {
                const int32_t nValue = PieceValue(set.anIds[set.nCount - 1]);
                for (int32_t e = 0; e < groups[d].nCount; ++e) {
                    const int32_t nId = groups[d].anIds[e];
                    if (nId != kNoPiece && PieceValue(nId) == nValue) {
                        add(d, e);
                        break;
                    }
                }
            }
            // One piece and two free jokers make three; two pieces and two free jokers make four,
            // since the loop adds every free joker.
            if (set.nCount < 3) {
                for (int32_t e = 0; e < groups[kJokers].nCount; ++e) {
                    if (groups[kJokers].anIds[e] != kNoPiece) {
                        add(kJokers, e);
                    }
                }
            }
            if (set.nCount >= 3) {
                for (int32_t k = 0; k < set.nCount; ++k) {
                    groups[anGroup[k]].anIds[anEntry[k]] = kNoPiece;
                }
                return set;
            }
        }
    }
    return {};
}

// The leftovers loop in Order writes entries without testing them for -1, so it needs this done
// first.
void Compact(Group& group)
{
    int32_t nKept = 0;
    for (int32_t i = 0; i < group.nCount; ++i) {
        if (group.anIds[i] != kNoPiece) {
            group.anIds[nKept++] = group.anIds[i];
        }
    }
    group.nCount = nKept;
}
}  // namespace

void PlayerBoard::Order()
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // Stays 1 until PlaceAll has returned; in between the slots are empty or part filled.
    m_bOrdering = 1;

    Group groups[kGroupCount];
    // An empty slot (-1) falls in no range and drops out. Id 57 lies in 52..77 and goes to group
    // 2.
    for (int32_t nId : m_pnSlots) {
        for (int32_t c = 0; c < kGroupCount; ++c) {
            if (nId >= 26 * c && nId <= 26 * c + 25) {
                groups[c].anIds[groups[c].nCount++] = nId;
            }
        }
    }
    for (Group& group : groups) {
        SortByValue(group);
    }

    m_pnSlots.fill(kNoPiece);
    int32_t w = 0;
    auto write = [&](int32_t nId) {
        assert(w < kSlotCount);  // at most 15 pieces, two slots each
        if (w < kSlotCount) {
            m_pnSlots[w] = nId;
        }
        ++w;
    };

    for (int32_t c = 0; c < kJokers; ++c) {
        for (Layout run = ExtractRun(groups[c]); run.nCount > 0; run = ExtractRun(groups[c])) {
            for (int32_t i = 0; i < run.nCount; ++i) {
                write(run.anIds[i]);
            }
            // Runs are laid out before sets, so a free joker goes to a run of two first. With none
            // free the run stays at two.
            if (run.nCount == 2) {
                Group& jokers = groups[kJokers];
                for (int32_t e = 0; e < jokers.nCount; ++e) {
                    if (jokers.anIds[e] != kNoPiece) {
                        write(jokers.anIds[e]);
                        jokers.anIds[e] = kNoPiece;
                        break;
                    }
                }
            }
            // The slot skipped stays empty and keeps neighbouring runs apart.
            ++w;
        }
    }
    for (Layout set = ExtractSet(groups); set.nCount > 0; set = ExtractSet(groups)) {
        for (int32_t i = 0; i < set.nCount; ++i) {
            write(set.anIds[i]);
        }
        ++w;
    }
    for (Group& group : groups) {
        Compact(group);
    }
    // Jokers first, then colours 3 down to 0, each piece with an empty slot after it. If colour 0
    // has leftovers, its highest one ends up in the last occupied slot, where PutDownLast takes
    // it.
    for (int32_t c = kJokers; c >= 0; --c) {
        for (int32_t i = 0; i < groups[c].nCount; ++i) {
            write(groups[c].anIds[i]);
            ++w;
        }
    }

    PlaceAll();
    m_bOrdering = 0;
}

// Takes the piece in the highest occupied slot off the board. Unless exactly kTurnPieces are held,
// nothing changes and kNoPiece comes back.
int32_t PlayerBoard::PutDownLast()
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    int32_t nCount = 0;
    int32_t nHighest = -1;
    for (int32_t s = 0; s < kSlotCount; ++s) {
        if (m_pnSlots[s] != kNoPiece) {
            ++nCount;
            nHighest = s;
        }
    }
    if (nCount != kTurnPieces) {
        return kNoPiece;
    }
    const int32_t nId = m_pnSlots[nHighest];
    m_pnSlots[nHighest] = kNoPiece;
    return nId;
}

// Replaces the whole layout as given; which pieces it holds is up to the caller.
void PlayerBoard::Arrange(const SlotLayout& anSlots)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_bOrdering = 1;
    m_pnSlots = anSlots;
    PlaceAll();
    m_bOrdering = 0;
}
