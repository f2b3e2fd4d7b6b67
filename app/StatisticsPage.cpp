#include "app/StatisticsPage.h"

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
constexpr int32_t kKeysTop = 290;
constexpr int32_t kQuestionTop = 320;

constexpr int32_t kPanelLeft = 15;
constexpr int32_t kPanelTop = 40;  // under the result's line, which ends at 40
constexpr int32_t kPanelRight = 785;
constexpr int32_t kPanelBottom = 350;

struct Row {
    const char* szLabel;
    uint32_t PlayerCountRecord::*pnField;  // null: the wins without a hint, kept beside the record
};

constexpr Row kRows[] = {
    {"Played", &PlayerCountRecord::nPlayed},
    {"Won", &PlayerCountRecord::nWon},
    {"Lost (a computer won)", &PlayerCountRecord::nLost},
    {"No winner (stock out)", &PlayerCountRecord::nNoWinner},
    {"Abandoned", &PlayerCountRecord::nAbandoned},
    {"Current streak", &PlayerCountRecord::nStreak},
    {"Best streak", &PlayerCountRecord::nBestStreak},
    {"Won without hints", nullptr},
};

int32_t ColumnLeft(int32_t nPlayers)
{
    return kFirstColumnLeft + kColumnWidth * (nPlayers - Statistics::kFewestPlayers);
}
}  // namespace

bool StatisticsPage::Step(const PageKeys& keys)
{
    if (keys.bEscape) {
        if (!m_bAskingClear) {
            return false;
        }
        m_bAskingClear = 0;
    }
    if (keys.bNewGame) {
        return true;
    }
    if (keys.bDelete) {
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
    int32_t nTop = kFirstRowTop;
    for (const Row& row : kRows) {
        canvas.Text(row.szLabel, kLabelLeft, nTop, overlay::kOrange);
        for (int32_t n = Statistics::kFewestPlayers; n <= Statistics::kMostPlayers; ++n) {
            const std::string sValue = row.pnField != nullptr
                                           ? std::to_string(m_Statistics.For(n).*row.pnField)
                                           : std::to_string(m_Statistics.WonWithoutHints(n));
            canvas.Text(sValue.c_str(), ColumnLeft(n), nTop, overlay::kOrange);
        }
        nTop += overlay::kLineHeight;
    }
    canvas.Text("Delete - Clear statistics.   Esc - Back to the game.", kLabelLeft, kKeysTop,
                overlay::kOrange);
    if (m_bAskingClear) {
        canvas.Text("Clear all statistics? Enter: yes, Esc: no", kLabelLeft, kQuestionTop, overlay::kRed);
    }
}
