/*
 * Shows the record as a table, one row for each kind of count, with a column for each player count
 * and one for the total. Each row in kRows pairs a label with a function that turns the statistics
 * and a player count into text, and Draw calls it once per column, passing 0 for the total. The
 * values are read anew at each Draw, so a game that ends under the page shows up at the next one.
 * Step handles the keys and the question that comes before clearing; m_bAskingClear is what it
 * shares with Draw.
 */
#include "app/StatisticsPage.h"

#include <algorithm>
#include <string>

#include "app/OverlayCanvas.h"
#include "app/OverlayStyle.h"

namespace {
constexpr int32_t kTitleLeft = 100;
constexpr int32_t kTitleTop = 40;
constexpr int32_t kLabelLeft = 30;
constexpr int32_t kFirstColumnLeft = 330;
constexpr int32_t kColumnWidth = 140;
constexpr int32_t kHeadingTop = 80;
constexpr int32_t kFirstRowTop = 110;
// Set by hand, not by ColumnLeft: one more step of 140 would give 750, close to the panel's edge
// at 785.
constexpr int32_t kTotalLeft = 705;  // the total column, after 4 players
// Eleven rows from 110 have 240 above this line, so at most 21 each. A row added to kRows takes
// from that room.
constexpr int32_t kKeysTop = 350;
constexpr int32_t kQuestionTop = 380;

constexpr int32_t kPanelLeft = 15;
constexpr int32_t kPanelTop = 40;  // under the result's line, which ends at 40
constexpr int32_t kPanelRight = 785;
constexpr int32_t kPanelBottom = 410;

// The value of one row for one player count, or the total over all of them (nPlayers 0).
using RowValue = std::string (*)(const Statistics&, int32_t nPlayers);

struct Row {
    const char* szLabel;
    RowValue fnValue;
};

// Gives one player count's value, or the sum over 2, 3 and 4 when nPlayers is 0. fnCount itself is
// never called with 0, which Statistics::For does not accept.
template <typename Fn>
uint32_t Summed(int32_t nPlayers, Fn fnCount)
{
    if (nPlayers != 0) {
        return fnCount(nPlayers);
    }
    uint32_t nSum = 0;
    for (int32_t n = Statistics::kFewestPlayers; n <= Statistics::kMostPlayers; ++n) {
        nSum += fnCount(n);
    }
    return nSum;
}

// The field is a template argument because RowValue is a plain function pointer and cannot carry
// it along.
template <uint32_t PlayerCountRecord::*pnField>
std::string Count(const Statistics& statistics, int32_t nPlayers)
{
    return std::to_string(Summed(nPlayers, [&](int32_t n) { return statistics.For(n).*pnField; }));
}

// A streak belongs to one player count: the total column shows the best of them, or nothing.
template <uint32_t PlayerCountRecord::*pnField, bool bBestOfTotal>
std::string Streak(const Statistics& statistics, int32_t nPlayers)
{
    if (nPlayers != 0) {
        return std::to_string(statistics.For(nPlayers).*pnField);
    }
    // Adding up current streaks of different player counts would describe no real run of wins.
    if (!bBestOfTotal) {
        return "-";
    }
    uint32_t nBest = 0;
    for (int32_t n = Statistics::kFewestPlayers; n <= Statistics::kMostPlayers; ++n) {
        nBest = std::max(nBest, statistics.For(n).*pnField);
    }
    return std::to_string(nBest);
}

std::string WonWithoutHints(const Statistics& statistics, int32_t nPlayers)
{
    return std::to_string(
        Summed(nPlayers, [&](int32_t n) { return static_cast<uint32_t>(statistics.WonWithoutHints(n)); }));
}

// Of the games played, abandoned ones included; "-" before the first.
std::string WinPercentage(const Statistics& statistics, int32_t nPlayers)
{
    // Games are added up before dividing, so the total weighs each game alike: 1 win of 1 and 0 of
    // 3 give 25%, not the 50% that averaging the columns would.
    const uint32_t nPlayed = Summed(nPlayers, [&](int32_t n) { return statistics.For(n).nPlayed; });
    const uint32_t nWon = Summed(nPlayers, [&](int32_t n) { return statistics.For(n).nWon; });
    if (nPlayed == 0) {
        return "-";
    }
    // Adding half the divisor rounds to the nearest whole number: 2 of 3 is (200 + 1) / 3 = 67.
    return std::to_string((nWon * 100 + nPlayed / 2) / nPlayed) + "%";
}

template <ComputerLevel level>
std::string WonAgainst(const Statistics& statistics, int32_t nPlayers)
{
    const uint32_t nPlayed =
        Summed(nPlayers, [&](int32_t n) { return statistics.ForLevel(n, level).nPlayed; });
    const uint32_t nWon = Summed(nPlayers, [&](int32_t n) { return statistics.ForLevel(n, level).nWon; });
    return std::to_string(nWon) + " of " + std::to_string(nPlayed);
}

constexpr Row kRows[] = {
    {"Played", &Count<&PlayerCountRecord::nPlayed>},
    {"Won", &Count<&PlayerCountRecord::nWon>},
    {"Lost (a computer won)", &Count<&PlayerCountRecord::nLost>},
    {"No winner (stock out)", &Count<&PlayerCountRecord::nNoWinner>},
    {"Abandoned", &Count<&PlayerCountRecord::nAbandoned>},
    {"Current streak", &Streak<&PlayerCountRecord::nStreak, false>},
    {"Best streak", &Streak<&PlayerCountRecord::nBestStreak, true>},
    {"Won without hints", &WonWithoutHints},
    {"Win percentage", &WinPercentage},
    {"Won against Classic", &WonAgainst<ComputerLevel::Classic>},
    {"Won against Strong", &WonAgainst<ComputerLevel::Strong>},
};

// Players 2, 3 and 4 give 330, 470 and 610.
int32_t ColumnLeft(int32_t nPlayers)
{
    return kFirstColumnLeft + kColumnWidth * (nPlayers - Statistics::kFewestPlayers);
}
}  // namespace

// Returns false when the page is to close. The order of the tests matters: Esc drops the question
// before Enter is looked at, so both in one step clear nothing.
bool StatisticsPage::Step(const PageKeys& keys)
{
    if (keys.bEscape) {
        if (!m_bAskingClear) {
            return false;
        }
        m_bAskingClear = 0;
    }
    if (keys.bNewGame) {
        // The page stays open, and Delete and Enter are passed over in this step.
        return true;
    }
    if (keys.bDelete) {
        // Delete comes before Enter, so a step with both only asks; the clearing needs Enter in a
        // later step.
        m_bAskingClear = 1;
    } else if (keys.bEnter && m_bAskingClear) {
        m_Statistics.Clear();
        m_bAskingClear = 0;
    }
    return true;
}

TextRect StatisticsPage::PanelRect()
{
    return TextRect{kPanelLeft, kPanelTop, kPanelRight, kPanelBottom};
}

void StatisticsPage::Draw(OverlayCanvas& canvas) const
{
    canvas.Panel(PanelRect());
    canvas.Text("Statistics", kTitleLeft, kTitleTop, overlay::kOrange);
    for (int32_t n = Statistics::kFewestPlayers; n <= Statistics::kMostPlayers; ++n) {
        const std::string sHeading = std::to_string(n) + " players";
        canvas.Text(sHeading.c_str(), ColumnLeft(n), kHeadingTop, overlay::kOrange);
    }
    canvas.Text("Total", kTotalLeft, kHeadingTop, overlay::kOrange);
    int32_t nTop = kFirstRowTop;
    for (const Row& row : kRows) {
        canvas.Text(row.szLabel, kLabelLeft, nTop, overlay::kOrange);
        for (int32_t n = Statistics::kFewestPlayers; n <= Statistics::kMostPlayers; ++n) {
            canvas.Text(row.fnValue(m_Statistics, n).c_str(), ColumnLeft(n), nTop, overlay::kOrange);
        }
        canvas.Text(row.fnValue(m_Statistics, 0).c_str(), kTotalLeft, nTop, overlay::kOrange);
        nTop += overlay::kLineHeight;
    }
    canvas.Text("Delete - Clear statistics.   Esc - Back to the game.", kLabelLeft, kKeysTop,
                overlay::kOrange);
    if (m_bAskingClear) {
        canvas.Text("Clear all statistics? Enter: yes, Esc: no", kLabelLeft, kQuestionTop, overlay::kRed);
    }
}
