/*
 * Checks how the stored text size level becomes a drawing scale, and how the menu changes that
 * level. The first test starts a game for several window sizes and levels, then opens three pages
 * in turn and measures the recorded rectangles. The second steps through the choice with the keys
 * and reads both the menu's text and the stored value.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/app/GameDriver.h"

namespace {
using namespace ScanCode;

// The item's number is the count of Down presses from the first item, so 0 presses none. Esc must
// find no page open here, or it would close that page instead of opening the menu.
void OpenFromMenu(GameDriver& game, int32_t nItem)
{
    game.Tap(Escape);
    for (int32_t i = 0; i < nItem; ++i) {
        game.Tap(Down);
    }
    game.Tap(Enter);
}
}  // namespace

// Text, places and panels grow together by the chosen scale as far as the pages fit the window;
// the larger font is made once it is needed.
TEST(GameAppTextSize, EverythingScalesTogetherAndThePagesFit)
{
    struct Case {
        int32_t nWidth, nHeight, nLevel;
        float fScale;
    };
    // The level is a wish and the window limits it: at 1920x1080 levels 0, 1 and 2 give 1, 1.5 and
    // 2, while level 2 stays at 1 in 800x580 and 1280x800.
    const Case aCases[] = {
        {800, 580, 0, 1.0f},   {800, 580, 2, 1.0f},   {1920, 1080, 0, 1.0f},
        {1920, 1080, 1, 1.5f}, {1920, 1080, 2, 2.0f}, {1280, 800, 2, 1.0f},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.nWidth << "x" << c.nHeight << " level " << c.nLevel);
        // The driver is told not to create the window yet, so that the back buffer size can be set
        // first; the level is in the store before the game is made.
        GameDriver game(false, 0.0, [&](MemorySettingsStore& store) {
            store.PutDword(kSettingsKeyPath, "TextSize", static_cast<uint32_t>(c.nLevel));
        });
        game.Platform().SetBackBufferSize(c.nWidth, c.nHeight);
        ASSERT_TRUE(Succeeded(game.Platform().CreateWindowAndDevice(game.App())));
        game.Frame();
        // Searched before the page loop clears the log, which would drop the record of the font's
        // creation. Scale 1.5 needs a height of 30 and scale 2 one of 40.
        const bool bLargerFont = std::any_of(game.Device().Records().begin(), game.Device().Records().end(),
                                             [&](const DeviceRecord& r) {
                                                 return r.call == DeviceCall::CreateTextFont &&
                                                        r.font.nHeight == static_cast<int32_t>(20 * c.fScale);
                                             });
        EXPECT_TRUE(c.fScale == 1.0f || bLargerFont);
        for (int32_t nItem : {kItemHelp, kItemRules, kItemStatistics}) {
            OpenFromMenu(game, nItem);
            // Drops the menu's frames, so the log holds a single frame of the page.
            game.Device().ClearLog();
            game.Frame();
            const std::vector<DeviceRecord>& records = game.Device().Records();
            // The place is part of the search, so the same words drawn further left or higher up
            // are not taken for the title.
            const auto pTitle = std::find_if(records.begin(), records.end(), [](const DeviceRecord& r) {
                return r.call == DeviceCall::FontDrawText && r.rect.nLeft >= 100 && r.rect.nTop >= 40 &&
                       (r.text == "Dorim v.1." || r.text == "Rules of Dorim" || r.text == "Statistics");
            });
            ASSERT_NE(pTitle, records.end()) << nItem;
            // At scale 1.5 the title starts at 150, 60 and is 30 high.
            EXPECT_EQ(pTitle->rect.nLeft, static_cast<int32_t>(100 * c.fScale));
            EXPECT_EQ(pTitle->rect.nTop, static_cast<int32_t>(40 * c.fScale));
            EXPECT_EQ(pTitle->rect.nBottom - pTitle->rect.nTop, static_cast<int32_t>(20 * c.fScale));
            for (const DeviceRecord& r : records) {
                if (r.call == DeviceCall::FontDrawText || r.call == DeviceCall::FontFillRect) {
                    EXPECT_GE(r.rect.nLeft, 0) << r.text;
                    EXPECT_LE(r.rect.nBottom, c.nHeight) << r.text;
                    EXPECT_LE(r.rect.nRight, c.nWidth) << r.text;
                }
            }
            // Closes the page, so the Esc that starts the next OpenFromMenu opens the menu.
            game.Tap(Escape);
        }
    }
}

// The choice is one of the menu's, and stays for the next start.
TEST(GameAppTextSize, ChosenInTheMenuAndRemembered)
{
    GameDriver game;
    game.Tap(Escape);
    for (int32_t i = 0; i < kItemTextSize; ++i) {
        game.Tap(Down);
    }
    // Two steps from Normal, level 0, reach Largest, level 2.
    game.Tap(Right);
    game.Tap(Right);
    game.Device().ClearLog();
    game.Frame();
    const std::vector<std::string> texts = game.Device().DrawnTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Text size < Largest >"), texts.end());
    const MemorySettingsValue* pValue = game.Platform().Settings().Find(kSettingsKeyPath, "TextSize");
    ASSERT_NE(pValue, nullptr);
    // A DWORD is stored lowest byte first, so the first byte alone tells levels this small apart.
    EXPECT_EQ(pValue->aBytes[0], 2);
    game.Tap(Right);  // round to Normal
    EXPECT_EQ(game.Platform().Settings().Find(kSettingsKeyPath, "TextSize")->aBytes[0], 0);
}
