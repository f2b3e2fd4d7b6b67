/*
 * Checks the rules page from two sides: its example boards go straight to the win test, and the
 * page itself is opened and closed by key taps through a GameDriver. Whether the page shows is
 * judged by the texts of one freshly drawn frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/RulesPage.h"
#include "game/WinTest.h"
#include "tests/app/GameDriver.h"
#include "tests/game/PieceNotation.h"

namespace {
using namespace ScanCode;

SlotLayout Layout(const char* szSlots)
{
    const std::vector<int32_t> anIds = ParseSlots(szSlots);
    SlotLayout layout{};
    // Zero is a piece id, so slots beyond the parsed ones must be set to no piece explicitly.
    layout.fill(kNoPiece);
    std::copy(anIds.begin(), anIds.end(), layout.begin());
    return layout;
}

std::vector<std::string> FrameTexts(GameDriver& game)
{
    // Texts of earlier frames would otherwise remain in the log, and a closed page would still
    // seem drawn.
    game.Device().ClearLog();
    game.Frame();
    return game.Device().DrawnTexts();
}
}  // namespace

// The page's two boards are told as the win test reads them: the same 14 pieces, one with a gap.
TEST(RulesPage, TheExamplesAreWhatTheWinTestSays)
{
    const SlotLayout wins = Layout(RulesPage::WinningExample());
    const SlotLayout looksAlike = Layout(RulesPage::LookAlikeExample());
    EXPECT_EQ(IsWinningLayout(wins), 1);
    EXPECT_EQ(IsWinningLayout(looksAlike), 0);
    EXPECT_EQ(std::count_if(wins.begin(), wins.end(), [](int32_t n) { return n != kNoPiece; }), 14);
    std::vector<int32_t> anWins(wins.begin(), wins.end());
    std::vector<int32_t> anLooksAlike(looksAlike.begin(), looksAlike.end());
    // Sorting discards the slot positions, so the boards may differ only in arrangement.
    std::sort(anWins.begin(), anWins.end());
    std::sort(anLooksAlike.begin(), anLooksAlike.end());
    EXPECT_EQ(anWins, anLooksAlike) << "the same pieces";
}

// Rules, from the menu, stands on the help page's panel over the game until Esc.
TEST(RulesPage, OpensFromTheMenuAndClosesWithEscape)
{
    GameDriver game;
    game.Tap(Escape);
    // One Down per item above Rules, counting from item 0 as the one first selected.
    for (int32_t i = 0; i < kItemRules; ++i) {
        game.Tap(Down);
    }
    std::vector<std::string> texts = FrameTexts(game);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Rules"), texts.end());
    game.Tap(Enter);
    EXPECT_EQ(game.App().m_bMenu, 0);
    texts = FrameTexts(game);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Rules of Dorim"), texts.end());
    game.Tap(Escape);
    texts = FrameTexts(game);
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Rules of Dorim"), texts.end());
    EXPECT_EQ(game.App().m_bMenu, 0) << "Esc closed the page without opening the menu";
}
