#include "app/StatisticsPage.h"

#include <string>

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
constexpr int32_t kPanelTop = 36;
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

void StatisticsPage::Escape()
{
    if (m_bAskingClear) {
        m_bAskingClear = 0;
    } else {
        m_bShown = 0;
    }
}

TextRect StatisticsPage::PanelRect()
{
    return TextRect{kPanelLeft, kPanelTop, kPanelRight, kPanelBottom};
}

void StatisticsPage::Draw(const Statistics& statistics, const DrawTextFn& fnDrawText) const
{
    fnDrawText("Statistics", kTitleLeft, kTitleTop, overlay::kOrange);
    for (int32_t n = Statistics::kFewestPlayers; n <= Statistics::kMostPlayers; ++n) {
        const std::string sHeading = std::to_string(n) + " players";
        fnDrawText(sHeading.c_str(), ColumnLeft(n), kHeadingTop, overlay::kOrange);
    }
    int32_t nTop = kFirstRowTop;
    for (const Row& row : kRows) {
        fnDrawText(row.szLabel, kLabelLeft, nTop, overlay::kOrange);
        for (int32_t n = Statistics::kFewestPlayers; n <= Statistics::kMostPlayers; ++n) {
            const std::string sValue = row.pnField != nullptr ? std::to_string(statistics.For(n).*row.pnField)
                                                              : std::to_string(statistics.WonWithoutHints(n));
            fnDrawText(sValue.c_str(), ColumnLeft(n), nTop, overlay::kOrange);
        }
        nTop += overlay::kLineHeight;
    }
    fnDrawText("Delete - Clear statistics.   Esc - Back to the game.", kLabelLeft, kKeysTop,
               overlay::kOrange);
    if (m_bAskingClear) {
        fnDrawText("Clear all statistics? Enter: yes, Esc: no", kLabelLeft, kQuestionTop, overlay::kRed);
    }
}
