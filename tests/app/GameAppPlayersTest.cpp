/*
 * Checks what the game writes on the screen about its players: the name plates, the colour that
 * marks whose move it is, and the news of a computer's put-down. Each check draws a fresh frame,
 * collects its texts with colour and position, and looks one up by its exact words.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Hint.h"
#include "tests/app/GameDriver.h"

namespace {
using namespace ScanCode;

constexpr uint32_t kLit = 0xFFFFE040;
constexpr uint32_t kIdle = 0xFFB0B0B0;

struct Drawn {
    std::string sText;
    uint32_t nColour;
    int32_t nTop;
};

// Runs one more frame of the game, so a call also moves the game on; the cleared log keeps older
// texts out.
std::vector<Drawn> FrameTexts(GameDriver& game)
{
    game.Device().ClearLog();
    game.Frame();
    std::vector<Drawn> texts;
    for (const DeviceRecord& record : game.Device().Records()) {
        if (record.call == DeviceCall::FontDrawText) {
            texts.push_back({record.text, record.nColour, record.rect.nTop});
        }
    }
    return texts;
}

// The result points into the given vector and is null when the text was not drawn; it must not be
// used after that vector is gone.
const Drawn* Find(const std::vector<Drawn>& texts, const std::string& sText)
{
    const auto p = std::find_if(texts.begin(), texts.end(), [&](const Drawn& d) { return d.sText == sText; });
    return p == texts.end() ? nullptr : &*p;
}
}  // namespace

// After the computers' turns the news names the last computer's put-down, above the status line,
// until the human takes; every rack has its plate, the acting player's lit.
TEST(GameAppPlayers, TheComputersPutDownsAreNewsUntilTheHumanTakes)
{
    GameDriver game;  // three players
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    std::vector<Drawn> texts = FrameTexts(game);
    ASSERT_NE(Find(texts, "You"), nullptr);
    EXPECT_EQ(Find(texts, "You")->nColour, kLit) << "the human's move";
    ASSERT_NE(Find(texts, "Computer 1"), nullptr);
    EXPECT_EQ(Find(texts, "Computer 1")->nColour, kIdle);
    ASSERT_NE(Find(texts, "Computer 2"), nullptr);

    game.LiftFrom(0);
    game.Tap(R);
    ASSERT_TRUE(game.UntilHumanMayTake());
    // The news must name the latest put-down of player 2, the last to move before the human.
    const int32_t nLast = game.App().m_Table.m_PutDowns.Last(2);
    ASSERT_TRUE(IsPieceId(nLast));
    const std::string sNews = "Computer 2 put down the " + PieceWords(nLast);
    texts = FrameTexts(game);
    const Drawn* pNews = Find(texts, sNews);
    ASSERT_NE(pNews, nullptr) << sNews;
    const Drawn* pStatus = Find(texts, "Your turn: press T to take a piece");
    ASSERT_NE(pStatus, nullptr);
    EXPECT_LT(pNews->nTop, pStatus->nTop) << "the news stands above the status line";
    game.Tap(O);
    EXPECT_NE(Find(FrameTexts(game), sNews), nullptr) << "ordering the rack is no news";
    game.Tap(T);
    EXPECT_EQ(Find(FrameTexts(game), sNews), nullptr) << "the take moved the game on";
}

TEST(GameAppPlayers, NoNewsAfterTheHumansOwnPutDownAndNoPlatesOnceTheGameIsWon)
{
    // The count comes from the store, so the game starts with one computer.
    GameDriver game(true, 0.0,
                    [](MemorySettingsStore& store) { store.PutDword(kSettingsKeyPath, "Players", 2); });
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    for (const Drawn& text : FrameTexts(game)) {
        EXPECT_EQ(text.sText.find(" put down the "), std::string::npos) << text.sText;
    }
    // Set by hand, as a win would leave it, to spare playing a whole game.
    game.App().m_nWinner = 1;
    const std::vector<Drawn> texts = FrameTexts(game);
    EXPECT_EQ(Find(texts, "You"), nullptr);
    EXPECT_EQ(Find(texts, "Computer 1"), nullptr);
}
