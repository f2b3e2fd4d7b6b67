// The pages over the game: one at a time in front, each drawn on its side of the status line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/GameDriver.h"
#include "tests/app/OverlayTexts.h"

namespace {
using namespace ScanCode;
constexpr const char* kQuestion = "Abandon this game? Enter: yes, Esc: no";

const std::vector<uint8_t> kHelpKeys = {Escape, Down, Down, Enter};
const std::vector<uint8_t> kStatisticsKeys = {Escape, Up, Up, Enter};

// Where a page's line and the status line's stock come among one frame's texts; -1: not drawn.
struct DrawOrder {
    int nPage = -1;
    int nStatus = -1;
};

DrawOrder OrderOf(GameDriver& game, const std::string& sPageText)
{
    const std::vector<OverlayText> texts = FrameTexts(game);
    DrawOrder order;
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
        const std::string& sText = texts[static_cast<size_t>(i)].text;
        if (sText == sPageText) {
            order.nPage = i;
        } else if (sText.rfind("Stock: ", 0) == 0) {
            order.nStatus = i;
        }
    }
    return order;
}

void TapAll(GameDriver& game, const std::vector<uint8_t>& keys)
{
    for (const uint8_t nKey : keys) {
        game.Tap(nKey);
    }
}
}  // namespace

TEST(GameAppPages, EachPageStandsOnItsSideOfTheStatusLine)
{
    enum class StatusLine { OverPage, Hidden, UnderPage };
    struct Case {
        const char* szName;
        std::vector<uint8_t> keys;
        const char* szPageText;
        StatusLine statusLine;
    };
    const Case cases[] = {
        {"menu", {Escape}, "New Game", StatusLine::OverPage},
        {"help", kHelpKeys, "Dorim v.1.", StatusLine::Hidden},
        {"statistics", kStatisticsKeys, "Statistics", StatusLine::Hidden},
        {"display", {F2}, "Display settings", StatusLine::UnderPage},
        {"question", {F5}, kQuestion, StatusLine::UnderPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        GameDriver game;
        ASSERT_TRUE(game.UntilHumanMustPutDown());  // a game in progress, so F5 asks
        game.Device().SetRecording(true);
        TapAll(game, c.keys);
        const DrawOrder order = OrderOf(game, c.szPageText);
        ASSERT_GE(order.nPage, 0);
        switch (c.statusLine) {
            case StatusLine::OverPage:
                EXPECT_GT(order.nStatus, order.nPage);
                break;
            case StatusLine::Hidden:
                EXPECT_EQ(order.nStatus, -1);
                break;
            case StatusLine::UnderPage:
                EXPECT_GE(order.nStatus, 0);
                EXPECT_LT(order.nStatus, order.nPage);
                break;
        }
    }
}

// New Game's question stands alone: it takes the place of the page in front, and once answered
// the bare game is left, not the page it replaced.
TEST(GameAppPages, TheQuestionTakesThePlaceOfThePageInFront)
{
    for (const std::vector<uint8_t>& keys : {kHelpKeys, kStatisticsKeys}) {
        GameDriver game;
        GameApp& app = game.App();
        ASSERT_TRUE(game.UntilHumanMustPutDown());
        TapAll(game, keys);
        ASSERT_TRUE(app.m_bHelp == 1 || app.IsShown(app.m_StatisticsPage));
        game.Tap(F5);
        EXPECT_TRUE(app.IsShown(app.m_AbandonQuestion));
        EXPECT_EQ(app.m_bHelp, 0);
        EXPECT_FALSE(app.IsShown(app.m_StatisticsPage));
        game.Tap(Escape);
        EXPECT_FALSE(app.IsShown(app.m_AbandonQuestion));
        EXPECT_FALSE(app.IsShown(app.m_StatisticsPage));
        EXPECT_EQ(app.m_bHelp, 0);
        EXPECT_EQ(app.m_bMenu, 0);
    }
}
