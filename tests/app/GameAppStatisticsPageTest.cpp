/*
 * Plays a headless game over a settings store that already holds counts from an earlier run, opens
 * the statistics page through the menu and compares what the next frame draws, by text, place and
 * colour. The first test covers reading the page and playing on underneath it. The second covers
 * clearing, and checks the result in three places: the store, the record in memory and the drawn
 * page. The store has to be filled before the game object is made, so both tests hand
 * EarlierRecord to the driver's constructor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/OverlayStyle.h"
#include "tests/app/GameDriver.h"
#include "tests/app/OverlayTexts.h"

namespace {
using namespace ScanCode;
// Spelled out here, so if the game moved its counts to another key, the record below would no
// longer be found and the tests would fail.
constexpr const char* kStatisticsKey = "Software\\DirectX AppWizard Apps\\Dorim\\Statistics";
constexpr const char* kClearQuestion = "Clear all statistics? Enter: yes, Esc: no";

using Text = OverlayText;

// An earlier run's record: a few counts of each player count.
void EarlierRecord(MemorySettingsStore& store)
{
    // The digit ending a name is the player count and so picks the column: Played2 appears under
    // "2 players". No games are stored for 3 players although wins are, so the totals mix columns:
    // 2 won of 5 played.
    store.PutDword(kStatisticsKey, "Played2", 5);
    store.PutDword(kStatisticsKey, "Won3", 2);
    store.PutDword(kStatisticsKey, "NoWinner3", 4);
    store.PutDword(kStatisticsKey, "Abandoned4", 1);
    store.PutDword(kStatisticsKey, "BestStreak4", 7);
    store.PutDword(kStatisticsKey, "WonNoHints3", 3);
    store.PutDword(kStatisticsKey, "PlayedStrong3", 4);
    store.PutDword(kStatisticsKey, "WonStrong3", 2);
}

uint32_t Stored(GameDriver& game, const std::string& sName)
{
    // A missing value reads as 0xFFFFFFFF, so a check for 0 passes only if a 0 was really written,
    // not if the value is absent.
    return game.Platform().Settings().FindDword(kStatisticsKey, sName).value_or(0xFFFFFFFFu);
}

// Esc, then Up twice from "New Game": past Exit onto Statistics.
void OpenPage(GameDriver& game)
{
    game.Tap(Escape);
    game.Tap(Up);
    game.Tap(Up);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(game.App().m_nMenuItem, kItemStatistics);
    game.Tap(Enter);
}
}  // namespace

TEST(GameAppStatisticsPage, ShowsEveryCountOnItsPanelWithinTheWindow)
{
    GameDriver game(true, 0.0, EarlierRecord);
    GameApp& app = game.App();
    // The deal must be over before the page opens, because the test later lifts a piece and puts
    // it down from under the page.
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    OpenPage(game);
    EXPECT_EQ(app.m_bMenu, 0);
    EXPECT_TRUE(app.IsShown(app.m_StatisticsPage));
    const std::vector<Text> texts = FrameTexts(game);
    using overlay::kOrange;
    // Columns start at 330, 470 and 610 for 2, 3 and 4 players and at 705 for the total; rows are
    // 20 apart from 110 down. The win percentage is 0 of 5, "0%", for 2 players, "-" for 4 players
    // with nothing played, and 2 of 5, "40%", in the total. "2 of 4" comes from WonStrong3 and
    // PlayedStrong3.
    for (const Text& text :
         {Text{"Statistics", 100, 40, kOrange}, Text{"2 players", 330, 80, kOrange},
          Text{"3 players", 470, 80, kOrange}, Text{"4 players", 610, 80, kOrange},
          Text{"Played", 30, 110, kOrange}, Text{"5", 330, 110, kOrange}, Text{"Won", 30, 130, kOrange},
          Text{"2", 470, 130, kOrange}, Text{"Lost (a computer won)", 30, 150, kOrange},
          Text{"No winner (stock out)", 30, 170, kOrange}, Text{"4", 470, 170, kOrange},
          Text{"Abandoned", 30, 190, kOrange}, Text{"1", 610, 190, kOrange},
          Text{"Current streak", 30, 210, kOrange}, Text{"Best streak", 30, 230, kOrange},
          Text{"7", 610, 230, kOrange}, Text{"Won without hints", 30, 250, kOrange},
          Text{"3", 470, 250, kOrange},
          // The total column, the win percentage and the games against each level of computer.
          Text{"Total", 705, 80, kOrange}, Text{"5", 705, 110, kOrange}, Text{"2", 705, 130, kOrange},
          Text{"7", 705, 230, kOrange}, Text{"-", 705, 210, kOrange}, Text{"3", 705, 250, kOrange},
          Text{"Win percentage", 30, 270, kOrange}, Text{"0%", 330, 270, kOrange},
          Text{"-", 610, 270, kOrange}, Text{"40%", 705, 270, kOrange},
          Text{"Won against Classic", 30, 290, kOrange}, Text{"0 of 0", 470, 290, kOrange},
          Text{"Won against Strong", 30, 310, kOrange}, Text{"2 of 4", 470, 310, kOrange},
          Text{"2 of 4", 705, 310, kOrange},
          Text{"Delete - Clear statistics.   Esc - Back to the game.", 30, 350, kOrange}}) {
        EXPECT_TRUE(Has(texts, text)) << text.text << " at " << text.nLeft << ", " << text.nTop;
    }
    EXPECT_FALSE(Has(texts, Text{kClearQuestion, 30, 380, overlay::kRed}));
    // 1 title, 4 headings, 11 rows of a label, 3 values and a total, the keys; nothing else (no
    // status line).
    EXPECT_EQ(texts.size(), 1u + 4u + 11u * 5u + 1u);
    // FrameTexts emptied the log before its frame, so these records belong to that one frame with
    // the page open.
    for (const DeviceRecord& record : game.Device().Records()) {
        if (record.call == DeviceCall::FontFillRect) {
            EXPECT_GE(record.rect.nLeft, 0);
            EXPECT_LE(record.rect.nRight, 800);
            EXPECT_LE(record.rect.nBottom, 580);
        }
    }
    // The page is no menu: the game goes on under it, and Esc leaves it without opening the menu.
    game.LiftFrom(14);
    // R puts down the piece just lifted. The wait then succeeds only if the turn comes round to
    // the human again with the page still open.
    game.Tap(R);
    EXPECT_TRUE(game.UntilHumanMayTake());
    game.Tap(Escape);
    EXPECT_FALSE(app.IsShown(app.m_StatisticsPage));
    EXPECT_EQ(app.m_bMenu, 0);
    // An upper bound, since the news varies: with three players it allows 6 texts, far fewer than
    // the page's own 61.
    EXPECT_LE(FrameTexts(game).size(), 3u + static_cast<size_t>(app.m_nPlayers))
        << "only the status line, its news and the players' name plates are left";
}

// Delete asks; Esc keeps the record and the page, Enter clears every count and writes it at once.
TEST(GameAppStatisticsPage, ClearAsksFirst)
{
    GameDriver game(true, 0.0, EarlierRecord);
    GameApp& app = game.App();
    OpenPage(game);
    game.Tap(Enter);  // Enter alone clears nothing
    EXPECT_EQ(app.m_StatisticsPage.m_bAskingClear, 0);
    game.Tap(Delete);
    EXPECT_TRUE(Has(FrameTexts(game), Text{kClearQuestion, 30, 380, overlay::kRed}));
    // Esc answers the open question first, so the page stays; a further Esc would be needed to
    // leave it.
    game.Tap(Escape);
    EXPECT_TRUE(app.IsShown(app.m_StatisticsPage));
    EXPECT_FALSE(Has(FrameTexts(game), Text{kClearQuestion, 30, 380, overlay::kRed}));
    EXPECT_EQ(Stored(game, "Played2"), 5u);
    EXPECT_EQ(app.m_Statistics.For(4).nBestStreak, 7u);

    // The question has to be asked again because Esc withdrew it; only now does Enter mean yes.
    game.Tap(Delete);
    game.Tap(Enter);
    EXPECT_EQ(app.m_StatisticsPage.m_bAskingClear, 0);
    EXPECT_TRUE(app.IsShown(app.m_StatisticsPage));
    // Lost2 and Streak4 were not in the earlier record, so finding 0 there shows that clearing
    // writes counts that were absent too.
    for (const char* szName :
         {"Played2", "Won3", "NoWinner3", "Abandoned4", "BestStreak4", "WonNoHints3", "Lost2", "Streak4"}) {
        EXPECT_EQ(Stored(game, szName), 0u) << szName;
    }
    for (int32_t n = 2; n <= 4; ++n) {
        EXPECT_EQ(app.m_Statistics.For(n), PlayerCountRecord{}) << n;
        EXPECT_EQ(app.m_Statistics.WonWithoutHints(n), 0) << n;
    }
    // The cell that showed 5 games played by 2 now draws 0, so the open page follows the cleared
    // record.
    EXPECT_TRUE(Has(FrameTexts(game), Text{"0", 330, 110, overlay::kOrange}));
}
