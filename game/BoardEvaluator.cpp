// The split search behind BoardEvaluator (see the header for the design).
//
// Index of this file (search for "[SECTION]"):
//   Kinds and partners          a piece by kind; the kinds that could share a group
//   Knowledge                   the own pieces and the copies nobody has shown
//   Groups and the best split   runs and sets, the candidates the search may form, the best so far
//   The split search            SplitSearch: the limits, the search itself
//   Candidate groups            the runs and sets a piece can stand in
//   Costs                       what wants cost once the jokers have taken their share; a group
//                               applied and undone
//   Judging a split             the better of two splits, and a split laid out on the slots
//   BoardEvaluator              the put-down, the pieces missing for a win, the layouts
#include "game/BoardEvaluator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <functional>

#include "game/PieceRules.h"

namespace {
constexpr int32_t kColours = 4;
constexpr int32_t kValues = 13;
constexpr int32_t kKinds = kColours * kValues;  // ordinary pieces come in 52 kinds of two copies
constexpr int32_t kMaxRunGaps = 3;              // a run wanting more is not worth following
constexpr int32_t kMaxPieces = 16;
constexpr double kUnobtainable = 1e6;
constexpr double kSameCost = 1e-9;
// A bound on the search's work, so that a turn's cost has a ceiling (about 1 ms on a busy machine).
// Half of the boards met in play need under 300 visits; the few that reach the bound are early
// boards far from a win, where the best split found so far serves as well: with the bound at
// 4,000 the Strong player wins as often as with 400,000 (88.5% both, 2,000 two-player games).
constexpr int64_t kMaxVisits = 4000;

// [SECTION] Kinds and partners
int32_t KindOf(int32_t nId)
{
    return PieceColour(nId) * kValues + PieceValue(nId);
}
int32_t Kind(int32_t nColour, int32_t nValue)
{
    return nColour * kValues + (nValue % kValues + kValues) % kValues;
}

// For every kind, the kinds that could share a group with it: its colour within four values
// (a run between them would want too much), and its value in the other colours.
struct Partners {
    std::array<std::array<int8_t, 2 * (kMaxRunGaps + 1) + kColours - 1>, kKinds> an{};
    Partners()
    {
        for (int32_t t = 0; t < kKinds; ++t) {
            const int32_t c = t / kValues;
            const int32_t v = t % kValues;
            size_t i = 0;
            for (int32_t d = 1; d <= kMaxRunGaps + 1; ++d) {
                an[t][i++] = static_cast<int8_t>(Kind(c, v + d));
                an[t][i++] = static_cast<int8_t>(Kind(c, v - d));
            }
            for (int32_t e = 0; e < kColours; ++e) {
                if (e != c) {
                    an[t][i++] = static_cast<int8_t>(Kind(e, v));
                }
            }
        }
    }
};
const Partners kPartners;

// [SECTION] Knowledge
// What the player knows: its own pieces by kind and how many copies of each kind nobody has shown.
struct Knowledge {
    std::array<int8_t, kKinds> anHeld{};
    std::array<int8_t, kKinds> anUnseen{};
    std::array<std::array<int32_t, 2>, kKinds> anIds{};
    std::array<int32_t, kValues> anUnseenOfValue{};
    std::array<int32_t, 2> anJokerIds{};
    int32_t nJokers = 0;
    int32_t nUnseenJokers = 0;
    int32_t nPieces = 0;

    Knowledge(const std::vector<int32_t>& anIdsHeld, const std::vector<int32_t>& anSeen)
    {
        std::array<int32_t, kKinds> anShown{};
        int32_t nJokersShown = 0;
        for (int32_t nId : anSeen) {
            if (IsJoker(nId)) {
                ++nJokersShown;
            } else if (IsPieceId(nId)) {
                ++anShown[KindOf(nId)];
            }
        }
        for (int32_t nId : anIdsHeld) {
            if (IsJoker(nId) && nJokers < 2) {
                anJokerIds[nJokers++] = nId;
                ++nPieces;
            } else if (IsPieceId(nId) && !IsJoker(nId) && anHeld[KindOf(nId)] < 2) {
                const int32_t k = KindOf(nId);
                anIds[k][anHeld[k]++] = nId;
                ++nPieces;
            }
        }
        for (int32_t k = 0; k < kKinds; ++k) {
            anUnseen[k] = static_cast<int8_t>(std::max(0, 2 - anHeld[k] - anShown[k]));
            anUnseenOfValue[k % kValues] += anUnseen[k];
        }
        nUnseenJokers = std::max(0, 2 - nJokers - nJokersShown);
    }

    int32_t NotShown(int32_t k) const { return anUnseen[k] + anHeld[k]; }
    // How much a piece could still become part of: own or unseen pieces next to it in its colour
    // and of its value. The put-down is the piece with the least.
    int32_t Prospects(int32_t k) const
    {
        const int32_t c = k / kValues;
        const int32_t v = k % kValues;
        int32_t n = 2 * (NotShown(Kind(c, v - 1)) + NotShown(Kind(c, v + 1))) + NotShown(Kind(c, v - 2)) +
                    NotShown(Kind(c, v + 2)) - 1;
        for (int32_t d = 0; d < kColours; ++d) {
            n += NotShown(Kind(d, v));
        }
        return n;
    }
};

// [SECTION] Groups and the best split
// A run is a window of positions in one colour, each holding an own piece or wanting one; a set
// is pieces of one value, wanting up to three.
struct Group {
    bool bRun = false;
    int32_t nColour = 0;
    int32_t nStart = 0;                     // run: value of the window's first position
    int32_t nLength = 0;                    // run: window length
    uint32_t nOwnMask = 0;                  // run: bit i set when position i holds an own piece
    int32_t nValue = 0;                     // set
    std::array<int8_t, kColours> anTake{};  // set: own pieces of each colour
    int32_t nWanted = 0;
};

// A group the search may form next, with what it takes from the own pieces (a bit per kind, and
// again for a second copy) and what its wants cost.
struct Candidate {
    Group group;
    uint64_t nOnce = 0;
    uint64_t nTwice = 0;
    double dCost = 0.0;
};
constexpr int32_t kMaxCandidates = 3 * kValues + 2 * 3 * 3 * 3;

struct Best {
    int32_t nMissing = INT_MAX;
    double dCost = kUnobtainable;
    int32_t nProspects = INT_MAX;
    int32_t nPutDownKind = -1;
    std::optional<SlotLayout> layout;
};

// [SECTION] The split search
class SplitSearch {
public:
    // nSpare: pieces beyond a board of 14 that must go (1 for 15 pieces). bExact: only splits
    // that use every piece and want nothing the jokers cannot give.
    SplitSearch(const Knowledge& know, int32_t nSpare, bool bExact)
        : m_Know(know), m_nSpare(nSpare), m_bExact(bExact), m_anLeft(know.anHeld)
    {
        m_aCandidates.reserve(kMaxPieces * kMaxCandidates);
    }

    // Looks for splits missing 0 pieces, then 1, and so on: a tight limit prunes far more than the
    // best split found so far would.
    const Best& Run()
    {
        for (m_nLimit = 0; m_nLimit <= kBoardPieces && m_Best.nMissing == INT_MAX && !m_bDone; ++m_nLimit) {
            Visit(0);
            if (m_bExact) {
                break;
            }
        }
        if (m_Best.nMissing == INT_MAX && m_nVisits > kMaxVisits && !m_bExact) {
            m_Best.nMissing = m_nLimit - 1;  // every smaller count was ruled out
        }
        return m_Best;
    }

private:
    void Visit(int32_t nFrom)
    {
        if (m_bDone) {
            return;
        }
        if (++m_nVisits > kMaxVisits) {
            m_bDone = true;
            return;
        }
        const int32_t nUncovered = m_nWanted - m_Know.nJokers;
        // At most this many leftovers can still be bridged, whatever comes.
        const int32_t nBridgeable = MaxBridged(m_Know.nJokers, kMaxPieces);
        if (m_bExact ? (m_nLeftovers > nBridgeable || nUncovered > 0)
                     : (m_nLeftovers - nBridgeable - m_nSpare > m_nLimit || nUncovered > m_nLimit ||
                        UncoveredCost() > m_Best.dCost + kSameCost)) {
            return;
        }
        int32_t k = nFrom;
        while (k < kKinds && m_anLeft[k] == 0) {
            ++k;
        }
        if (k == kKinds) {
            Judge();
            return;
        }
        if (!m_bExact &&
            Isolated(k) > (m_nLimit + m_nSpare + nBridgeable - m_nLeftovers) + (m_nLimit - nUncovered) / 2) {
            return;
        }
        // This visit's candidates sit at the end of one shared stack, above those of the visits
        // that led here.
        const size_t nBase = m_aCandidates.size();
        AddRuns(k, nBase);
        AddSets(k, nBase);
        const size_t nEnd = m_aCandidates.size();
        // Fuller groups first: a good split found early bounds the rest of the search by its cost.
        std::sort(m_aCandidates.begin() + static_cast<std::ptrdiff_t>(nBase), m_aCandidates.end(),
                  [](const Candidate& a, const Candidate& b) {
                      return a.group.nWanted != b.group.nWanted ? a.group.nWanted < b.group.nWanted
                                                                : a.dCost < b.dCost;
                  });
        for (size_t i = nBase; i < nEnd; ++i) {
            const Group group = m_aCandidates[i].group;
            Apply(group, k);
        }
        m_aCandidates.resize(nBase);
        if (!m_bExact || m_nLeftovers < nBridgeable) {
            --m_anLeft[k];
            m_anLeftovers[m_nLeftovers++] = static_cast<int8_t>(k);
            Visit(k);
            --m_nLeftovers;
            ++m_anLeft[k];
        }
    }

    // Pieces from kind k on that no other piece left could join: nothing of their colour within
    // four values (a run between them would want too much), nothing of their value. Each must
    // become a leftover or a group of its own that wants two.
    int32_t Isolated(int32_t k) const
    {
        int32_t nIsolated = 0;
        for (int32_t t = k; t < kKinds; ++t) {
            if (m_anLeft[t] != 1) {
                continue;
            }
            bool bPartner = false;
            for (int32_t nPartner : kPartners.an[t]) {
                if (m_anLeft[nPartner] > 0) {
                    bPartner = true;
                    break;
                }
            }
            nIsolated += bPartner ? 0 : 1;
        }
        return nIsolated;
    }

    // [SECTION] Candidate groups
    // Every window of piece kind k's colour that holds k, with up to two wanted places before it.
    // Longer than 3, a window must begin and end with own pieces: wanted ends would only cost.
    void AddRuns(int32_t k, size_t nBase)
    {
        const int32_t c = k / kValues;
        const int32_t v = k % kValues;
        for (int32_t nBefore = 0; nBefore <= 2; ++nBefore) {
            Group run;
            run.bRun = true;
            run.nColour = c;
            run.nStart = (v - nBefore + kValues) % kValues;
            for (int32_t nLength = 1; nLength <= kValues; ++nLength) {
                const int32_t nPos = nLength - 1;
                const bool bOwn = nPos == nBefore || m_anLeft[Kind(c, run.nStart + nPos)] > 0;
                if (bOwn) {
                    run.nOwnMask |= 1u << nPos;
                } else if (++run.nWanted > kMaxRunGaps) {
                    break;
                }
                const bool bEndsOwn = (run.nOwnMask & 1u) != 0 && bOwn;
                if (nPos < nBefore || nLength < 3 || (nLength > 3 && !bEndsOwn)) {
                    continue;
                }
                run.nLength = nLength;
                Candidate candidate;
                candidate.group = run;
                for (int32_t i = 0; i < nLength; ++i) {
                    const int32_t nKind = Kind(c, run.nStart + i);
                    if (run.nOwnMask & (1u << i)) {
                        candidate.nOnce |= 1ull << nKind;
                    } else {
                        candidate.dCost +=
                            WantCost(m_Know.anUnseen[nKind] - m_anRunWants[nKind] + m_Know.nUnseenJokers);
                    }
                }
                Offer(candidate, nBase);
            }
        }
    }

    // Every choice of own pieces of k's value (k itself among them) as one set.
    void AddSets(int32_t k, size_t nBase)
    {
        const int32_t c = k / kValues;
        const int32_t v = k % kValues;
        std::array<int8_t, kColours> anMax{};
        std::array<int8_t, kColours> anMin{};
        for (int32_t d = c; d < kColours; ++d) {
            anMax[d] = m_anLeft[Kind(d, v)];
        }
        anMin[c] = 1;
        Group set;
        set.nValue = v;
        set.nColour = c;
        set.anTake = anMin;
        const double dWantCost = WantCost(m_Know.anUnseenOfValue[v] - m_anSetWants[v] + m_Know.nUnseenJokers);
        for (;;) {
            const int32_t nSize = set.anTake[0] + set.anTake[1] + set.anTake[2] + set.anTake[3];
            set.nWanted = std::max(0, 3 - nSize);
            Candidate candidate;
            candidate.group = set;
            candidate.dCost = set.nWanted * dWantCost;
            for (int32_t d = 0; d < kColours; ++d) {
                const uint64_t nBit = 1ull << Kind(d, v);
                candidate.nOnce |= set.anTake[d] >= 1 ? nBit : 0;
                candidate.nTwice |= set.anTake[d] == 2 ? nBit : 0;
            }
            Offer(candidate, nBase);
            int32_t d = kColours - 1;
            while (d >= c && set.anTake[d] == anMax[d]) {
                set.anTake[d] = anMin[d];
                --d;
            }
            if (d < c) {
                return;
            }
            ++set.anTake[d];
        }
    }

    // Groups that take the same own pieces and want as many lead to the same splits: only the
    // cheapest is searched (k alone as a run or a set, say).
    void Offer(const Candidate& candidate, size_t nBase)
    {
        for (size_t i = nBase; i < m_aCandidates.size(); ++i) {
            Candidate& other = m_aCandidates[i];
            if (other.nOnce == candidate.nOnce && other.nTwice == candidate.nTwice &&
                other.group.nWanted == candidate.group.nWanted) {
                if (candidate.dCost < other.dCost) {
                    other = candidate;
                }
                return;
            }
        }
        m_aCandidates.push_back(candidate);
    }

    // [SECTION] Costs
    // A joker between any two pieces reads as a set to the win test ("R1 J B9"), and two jokers
    // between three ("R1 J B9 J Y4"): how many leftovers the spare jokers can take in that way.
    static int32_t MaxBridged(int32_t nSpareJokers, int32_t nLeftovers)
    {
        if (nSpareJokers >= 2 && nLeftovers >= 3) {
            return std::min(nLeftovers, 4);
        }
        return nSpareJokers >= 1 && nLeftovers >= 2 ? 2 : 0;
    }

    // What the wants so far cost once the held jokers have taken the dearest; more wants never
    // cost less, so this bounds every split below this point.
    double UncoveredCost() const
    {
        if (m_nWanted <= m_Know.nJokers) {
            return 0.0;
        }
        double dSum = 0.0;
        double dFirst = 0.0;
        double dSecond = 0.0;
        for (int32_t i = 0; i < m_nWanted; ++i) {
            const double d = m_adWantCosts[i];
            dSum += d;
            if (d > dFirst) {
                dSecond = dFirst;
                dFirst = d;
            } else if (d > dSecond) {
                dSecond = d;
            }
        }
        return dSum - (m_Know.nJokers >= 1 ? dFirst : 0.0) - (m_Know.nJokers >= 2 ? dSecond : 0.0);
    }

    double WantCost(int32_t nAvailable) const { return nAvailable > 0 ? 1.0 / nAvailable : kUnobtainable; }

    // Takes the group's own pieces off, books what it wants, searches on from k, and undoes it.
    void Apply(const Group& group, int32_t k)
    {
        const int32_t nWantedBefore = m_nWanted;
        if (group.bRun) {
            for (int32_t i = 0; i < group.nLength; ++i) {
                const int32_t nKind = Kind(group.nColour, group.nStart + i);
                if (group.nOwnMask & (1u << i)) {
                    --m_anLeft[nKind];
                } else {
                    m_adWantCosts[m_nWanted++] =
                        WantCost(m_Know.anUnseen[nKind] - m_anRunWants[nKind] + m_Know.nUnseenJokers);
                    ++m_anRunWants[nKind];
                }
            }
            ++m_nRuns;
        } else {
            for (int32_t d = 0; d < kColours; ++d) {
                m_anLeft[Kind(d, group.nValue)] -= group.anTake[d];
            }
            for (int32_t i = 0; i < group.nWanted; ++i) {
                m_adWantCosts[m_nWanted++] = WantCost(m_Know.anUnseenOfValue[group.nValue] -
                                                      m_anSetWants[group.nValue] + m_Know.nUnseenJokers);
                ++m_anSetWants[group.nValue];
            }
        }
        m_aGroups[m_nGroups++] = group;
        Visit(k);
        --m_nGroups;
        if (group.bRun) {
            --m_nRuns;
            for (int32_t i = 0; i < group.nLength; ++i) {
                const int32_t nKind = Kind(group.nColour, group.nStart + i);
                if (group.nOwnMask & (1u << i)) {
                    ++m_anLeft[nKind];
                } else {
                    --m_anRunWants[nKind];
                }
            }
        } else {
            for (int32_t d = 0; d < kColours; ++d) {
                m_anLeft[Kind(d, group.nValue)] += group.anTake[d];
            }
            m_anSetWants[group.nValue] -= group.nWanted;
        }
        m_nWanted = nWantedBefore;
    }

    // Takes that fill no gap extend a group: a run at either end, a set by its value, or a joker.
    double ExtensionCost() const
    {
        int32_t nAvailable = m_Know.nUnseenJokers;
        for (int32_t g = 0; g < m_nGroups; ++g) {
            const Group& group = m_aGroups[g];
            if (!group.bRun) {
                nAvailable += m_Know.anUnseenOfValue[group.nValue];
            } else if (group.nLength < kValues) {
                nAvailable += m_Know.anUnseen[Kind(group.nColour, group.nStart - 1)] +
                              m_Know.anUnseen[Kind(group.nColour, group.nStart + group.nLength)];
            }
        }
        return WantCost(nAvailable);
    }

    // [SECTION] Judging a split
    void Judge()
    {
        if (m_nRuns == 0) {
            return;  // a board of sets only never wins
        }
        // The held jokers fill the dearest gaps; those left over bridge leftovers.
        std::array<double, kMaxPieces * kMaxRunGaps> adCosts{};
        std::copy(m_adWantCosts.begin(), m_adWantCosts.begin() + m_nWanted, adCosts.begin());
        std::sort(adCosts.begin(), adCosts.begin() + m_nWanted, std::greater<double>());
        const int32_t nCovered = std::min(m_nWanted, m_Know.nJokers);
        const int32_t nTakesForGaps = m_nWanted - nCovered;
        const int32_t nBridged = MaxBridged(m_Know.nJokers - nCovered, m_nLeftovers - std::max(0, m_nSpare));
        const int32_t nMissing = m_nLeftovers - nBridged - m_nSpare;
        if (nMissing < 0 || (m_bExact && nMissing != 0)) {
            return;  // more pieces kept than a board holds, or not every piece in a group
        }
        if (nTakesForGaps > nMissing) {
            return;
        }
        double dCost = 0.0;
        for (int32_t i = nCovered; i < m_nWanted; ++i) {
            dCost += adCosts[i];
        }
        if (nMissing > nTakesForGaps) {
            dCost += (nMissing - nTakesForGaps) * ExtensionCost();
        }
        if (dCost >= kUnobtainable) {
            return;
        }
        int32_t nPutDownKind = -1;
        int32_t nProspects = INT_MAX;
        for (int32_t i = 0; i < m_nLeftovers && m_nSpare > 0; ++i) {
            const int32_t n = m_Know.Prospects(m_anLeftovers[i]);
            if (n < nProspects) {
                nProspects = n;
                nPutDownKind = m_anLeftovers[i];
            }
        }
        if (!IsBetter(nMissing, dCost, nProspects)) {
            return;
        }
        if (nMissing == 0) {
            const SlotLayout layout = Layout(nCovered, nBridged, nPutDownKind);
            if (!IsWinningLayout(layout)) {
                return;  // jokers that cannot stand where this split wants them
            }
            m_Best.layout = layout;
            m_bDone = true;
        }
        m_Best.nMissing = nMissing;
        m_Best.dCost = dCost;
        m_Best.nProspects = nProspects;
        m_Best.nPutDownKind = nPutDownKind;
    }

    bool IsBetter(int32_t nMissing, double dCost, int32_t nProspects) const
    {
        if (nMissing != m_Best.nMissing) {
            return nMissing < m_Best.nMissing;
        }
        if (dCost < m_Best.dCost - kSameCost) {
            return true;
        }
        return dCost <= m_Best.dCost + kSameCost && nProspects < m_Best.nProspects;
    }

    // The groups of a split that wants nothing the jokers cannot give, one empty slot after each.
    SlotLayout Layout(int32_t nCovered, int32_t nBridged, int32_t nPutDownKind) const
    {
        SlotLayout layout;
        layout.fill(kNoPiece);
        std::array<int8_t, kKinds> anUsed{};
        int32_t nJoker = 0;
        int32_t nSpareJokers = m_Know.nJokers - nCovered - (nBridged == 0 ? 0 : nBridged <= 2 ? 1 : 2);
        bool bHasSet = false;
        for (int32_t g = 0; g < m_nGroups; ++g) {
            bHasSet = bHasSet || !m_aGroups[g].bRun;
        }
        int32_t w = 0;
        auto put = [&](int32_t nId) {
            if (w < kSlotCount) {
                layout[w] = nId;
            }
            ++w;
        };
        auto own = [&](int32_t nKind) { put(m_Know.anIds[nKind][anUsed[nKind]++]); };
        auto joker = [&]() { put(m_Know.anJokerIds[nJoker++]); };
        for (int32_t g = 0; g < m_nGroups; ++g) {
            const Group& run = m_aGroups[g];
            if (!run.bRun) {
                continue;
            }
            const int32_t nFirst = std::countr_zero(run.nOwnMask);
            const int32_t nLast = 31 - std::countl_zero(run.nOwnMask);
            int32_t nFront = nFirst + (run.nLength - 1 - nLast);
            if (!bHasSet) {
                nFront += nSpareJokers;
                nSpareJokers = 0;
            }
            for (int32_t i = 0; i < nFront; ++i) {
                joker();
            }
            for (int32_t i = nFirst; i <= nLast; ++i) {
                if (run.nOwnMask & (1u << i)) {
                    own(Kind(run.nColour, run.nStart + i));
                } else {
                    joker();
                }
            }
            ++w;
        }
        for (int32_t g = 0; g < m_nGroups; ++g) {
            const Group& set = m_aGroups[g];
            if (set.bRun) {
                continue;
            }
            for (int32_t d = 0; d < kColours; ++d) {
                for (int32_t i = 0; i < set.anTake[d]; ++i) {
                    own(Kind(d, set.nValue));
                }
            }
            for (int32_t i = 0; i < set.nWanted + nSpareJokers; ++i) {
                joker();
            }
            nSpareJokers = 0;
            ++w;
        }
        // Bridges: every leftover but the put-down, a joker between each two.
        bool bPutDownSkipped = nPutDownKind < 0;
        int32_t nInBridge = 0;
        for (int32_t i = 0; i < m_nLeftovers && nBridged > 0; ++i) {
            if (!bPutDownSkipped && m_anLeftovers[i] == nPutDownKind) {
                bPutDownSkipped = true;
                continue;
            }
            if (nInBridge > 0) {
                joker();
            }
            own(m_anLeftovers[i]);
            if (++nInBridge == 2 && nBridged == 4) {
                ++w;
                nInBridge = 0;
            }
        }
        return layout;
    }

    const Knowledge& m_Know;
    const int32_t m_nSpare;
    const bool m_bExact;
    std::array<int8_t, kKinds> m_anLeft;
    std::array<int8_t, kKinds> m_anRunWants{};
    std::array<int8_t, kValues> m_anSetWants{};
    std::array<Group, kMaxPieces> m_aGroups{};
    int32_t m_nGroups = 0;
    int32_t m_nRuns = 0;
    std::array<double, kMaxPieces * kMaxRunGaps> m_adWantCosts{};
    int32_t m_nWanted = 0;
    std::array<int8_t, kMaxPieces> m_anLeftovers{};
    int32_t m_nLeftovers = 0;
    std::vector<Candidate> m_aCandidates;
    int64_t m_nVisits = 0;
    int32_t m_nLimit = 0;  // the missing pieces the current pass allows
    bool m_bDone = false;
    Best m_Best;
};

// The own copy of a kind that a split leaves over: the layout uses the first copies.
int32_t LastCopy(const Knowledge& know, int32_t nKind)
{
    return know.anIds[nKind][know.anHeld[nKind] - 1];
}
}  // namespace

// [SECTION] BoardEvaluator
int32_t BoardEvaluator::ChoosePutDown(const std::vector<int32_t>& anIds, const std::vector<int32_t>& anSeen)
{
    const Knowledge know(anIds, anSeen);
    if (know.nPieces == 0) {
        return kNoPiece;
    }
    SplitSearch search(know, know.nPieces - kBoardPieces, false);
    const Best& best = search.Run();
    if (best.nPutDownKind >= 0) {
        return LastCopy(know, best.nPutDownKind);
    }
    // No split keeps a run in reach: give up the piece with the poorest prospects, a joker last.
    int32_t nKind = -1;
    for (int32_t k = 0; k < kKinds; ++k) {
        if (know.anHeld[k] > 0 && (nKind < 0 || know.Prospects(k) < know.Prospects(nKind))) {
            nKind = k;
        }
    }
    return nKind >= 0 ? LastCopy(know, nKind) : know.anJokerIds[know.nJokers - 1];
}

int32_t BoardEvaluator::MissingForWin(const std::vector<int32_t>& anIds, const std::vector<int32_t>& anSeen)
{
    const Knowledge know(anIds, anSeen);
    SplitSearch search(know, know.nPieces - kBoardPieces, false);
    const Best& best = search.Run();
    return best.nMissing == INT_MAX ? kNeverWins : std::min(best.nMissing, kNeverWins);
}

std::optional<SlotLayout> BoardEvaluator::ArrangeForWin(const std::vector<int32_t>& anIds)
{
    const Knowledge know(anIds, {});
    if (know.nPieces != static_cast<int32_t>(anIds.size())) {
        return std::nullopt;  // not distinct pieces
    }
    SplitSearch search(know, 0, true);
    return search.Run().layout;
}

std::optional<SlotLayout> BoardEvaluator::ArrangeForWinAfterPutDown(const std::vector<int32_t>& anIds,
                                                                    int32_t nPutDown)
{
    std::vector<int32_t> anRest;
    for (int32_t nId : anIds) {
        if (nId != nPutDown) {
            anRest.push_back(nId);
        }
    }
    if (anRest.size() + 1 != anIds.size()) {
        return std::nullopt;
    }
    std::optional<SlotLayout> layout = ArrangeForWin(anRest);
    if (!layout) {
        return std::nullopt;
    }
    int32_t nLast = kSlotCount - 1;
    while (nLast >= 0 && (*layout)[nLast] == kNoPiece) {
        --nLast;
    }
    if (nLast + 2 >= kSlotCount) {
        return std::nullopt;
    }
    (*layout)[nLast + 2] = nPutDown;
    return layout;
}
