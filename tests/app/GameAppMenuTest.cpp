/*
 * Drives a whole game by simulated key presses and frames, then compares the menu fields, the
 * boards, the drawn texts and the settings store with what those keys should have brought about. A
 * press is seen as frames run, so checks follow a tap or an explicit frame. Tests that need a game
 * in progress first run to the human's put-down; from there New Game asks before it replaces the
 * game. The pace, the computers' level, g_nPlayers and the player threads are reached without the
 * driver, so a test that changes the pace or level puts it back at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/ComputerLevel.h"
#include "game/Pace.h"
#include "tests/app/GameDriver.h"

namespace {
using namespace ScanCode;

// One row of KeySequences: the keys to tap on a fresh game and the menu state they must leave. The
// count here is the one shown in the menu, not that of the running game.
struct MenuCase {
    std::vector<uint8_t> keys;  // each tapped: one frame down, one up
    int32_t bMenu;
    int32_t bHelp;
    int32_t nItem;
    int32_t nPlayers;
};

std::vector<uint8_t> AfterEscape(std::vector<uint8_t> keys)
{
    // The vector is taken by value, so the Escape goes in front of a copy and the caller's keys
    // stay as they were.
    keys.insert(keys.begin(), Escape);
    return keys;
}

size_t CountOf(const std::string& text, const std::string& what)
{
    size_t n = 0;
    // The search goes on one character after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}
}  // namespace

TEST(GameAppMenu, KeySequences)
{
    // Expected values stand in the order menu, help, item, players. The count runs round 2 to 4:
    // from 3, Right gives 4, then 2, then 3 again, while Left gives 2, then 4.
    const MenuCase cases[] = {
        {{Escape}, 1, 0, 0, 3},
        {{Escape, Escape}, 0, 0, 0, 3},
        {{Escape, Up}, 1, 0, kItemExit, 3},
        {{Escape, Up, Down}, 1, 0, 0, 3},
        {AfterEscape(std::vector<uint8_t>(kItemCount, Down)), 1, 0, 0, 3},  // once round
        {{Escape, Right, Left}, 1, 0, 0, 3},  // not on the players item: nothing
        {{Escape, Down, Right}, 1, 0, 1, 4},
        {{Escape, Down, Right, Right}, 1, 0, 1, 2},
        {{Escape, Down, Right, Right, Right}, 1, 0, 1, 3},
        {{Escape, Down, Left}, 1, 0, 1, 2},
        {{Escape, Down, Left, Left}, 1, 0, 1, 4},
        {{Escape, Down, Left, Escape, Escape}, 1, 0, 0, 3},  // a count without New Game is forgotten
        {{Escape, Down, Enter}, 1, 0, 1, 3},                 // Enter on the players item does nothing
        {{Escape, Down, Down, Enter}, 0, 1, 2, 3},
        {{Escape, Down, Down, Enter, Escape}, 0, 0, 2, 3},  // Esc closes help without opening the menu
        {{Escape, Down, Down, Enter, Escape, Escape}, 1, 0, 0, 3},
    };
    for (const MenuCase& c : cases) {
        // A new game for each row, so that no menu item, count or open page is carried into the
        // next one.
        GameDriver game;
        for (uint8_t nKey : c.keys) {
            game.Tap(nKey);
        }
        const GameApp& app = game.App();
        const std::string sCase =
            "case of " + std::to_string(c.keys.size()) + " keys ending item " + std::to_string(c.nItem);
        EXPECT_EQ(app.m_bMenu, c.bMenu) << sCase;
        EXPECT_EQ(app.m_bHelp, c.bHelp) << sCase;
        EXPECT_EQ(app.m_nMenuItem, c.nItem) << sCase;
        EXPECT_EQ(app.m_nMenuPlayers, c.nPlayers) << sCase;
        // Whatever count the menu shows, the running game keeps its three players: no row presses
        // Enter on New Game.
        EXPECT_EQ(app.m_nPlayers, 3) << sCase;
    }
}

// Tells work done in every frame of a press from work done once per press: the counters follow the
// frames, the menu must not.
TEST(GameAppMenu, HeldKeysActOncePerPress)
{
    GameDriver game;
    testing::internal::CaptureStdout();
    game.Input().Press(Escape);
    // An even number of frames gives a repeat away: toggling in each of the four would end with
    // the menu closed again, and the check for an open menu would fail.
    game.Frames(4);
    game.Input().Release(Escape);
    game.Frame();
    EXPECT_EQ(CountOf(testing::internal::GetCapturedStdout(), "Menu\n"), 4u);  // every frame it is down
    EXPECT_EQ(game.App().m_bMenu, 1);
    EXPECT_EQ(game.App().m_nEscFrames, 0);

    game.Input().Press(Down);
    // Five frames with the key down move the item from 0 to 1 only, while the frame counter
    // reaches 5. The frame after the release sets the counter back to 0, which makes the next
    // press count as new.
    game.Frames(5);
    EXPECT_EQ(game.App().m_nMenuItem, 1);
    EXPECT_EQ(game.App().m_nMenuKeyFrames, 5);
    game.Input().Release(Down);
    game.Frame();
    EXPECT_EQ(game.App().m_nMenuKeyFrames, 0);
}

// The deal itself may finish behind the menu, but handing the pieces to the boards and starting
// the human's thread must wait until the menu is closed.
TEST(GameAppMenu, NoPlayerStartsWhileTheMenuIsShown)
{
    GameDriver game;
    game.Tap(Escape);
    ASSERT_TRUE(game.FramesUntil([&] { return game.App().m_Table.IsDealt() == 1; }));
    // These extra frames give the game a chance to go on wrongly; without them the checks would
    // only see the moment the deal ended.
    game.Frames(3);
    EXPECT_EQ(game.App().m_bLoading, 1);
    EXPECT_EQ(game.Board(0).CountPieces(), 0);
    EXPECT_FALSE(GetPlayerThread(0).IsStarted());
    // Closing the menu is all that was missing: within the two frames of this tap loading ends and
    // the thread starts.
    game.Tap(Escape);
    EXPECT_EQ(game.App().m_bLoading, 0);
    EXPECT_TRUE(GetPlayerThread(0).IsStarted());
}

TEST(GameAppMenu, NewGameDealsForTheChosenCount)
{
    struct Case {
        std::vector<uint8_t> countKeys;
        int32_t nPlayers;
    };
    // The menu begins at the running game's 3 players, so two Rights pass 4 and come round to 2,
    // no key leaves 3, and one Right gives 4.
    const Case cases[] = {{{Right, Right}, 2}, {{}, 3}, {{Right}, 4}};
    for (const Case& c : cases) {
        GameDriver game;
        ASSERT_TRUE(game.UntilHumanMustPutDown());
        game.Tap(Escape);
        game.Tap(Down);
        for (uint8_t nKey : c.countKeys) {
            game.Tap(nKey);
        }
        // The players item ignores Enter, so the selection has to go back up to New Game before
        // Enter can start anything.
        game.Tap(Up);
        game.Tap(Enter);
        GameApp& app = game.App();
        EXPECT_EQ(app.m_bMenu, 0);
        EXPECT_EQ(app.m_nPlayers, 3) << "the game in progress stays until the player agrees";
        // Held instead of tapped, so that the checks below see the game after the very frame that
        // took the answer, before the new deal has gone further.
        game.Input().Press(Enter);
        game.Frame();
        EXPECT_FALSE(app.IsShown(app.m_AbandonQuestion));
        EXPECT_EQ(app.m_nPlayers, c.nPlayers);
        EXPECT_EQ(g_nPlayers, c.nPlayers);
        EXPECT_EQ(app.m_nWinner.Load(), -1);
        game.Input().Release(Enter);
        ASSERT_TRUE(game.UntilHumanMustPutDown()) << c.nPlayers;
        EXPECT_EQ(app.m_bLoading, 0);
        // The human opens the game with a put-down and so holds one piece more than the others.
        EXPECT_EQ(game.Board(0).CountPieces(), 15);
        for (int32_t i = 1; i < c.nPlayers; ++i) {
            EXPECT_EQ(game.Board(i).CountPieces(), 14) << i;
            EXPECT_EQ(game.Board(i).m_nIndex, i);
        }
        // With three players 15 + 14 + 14 = 43 pieces are on the racks and 63 remain; with two it
        // is 77 and with four 49.
        EXPECT_EQ(app.m_Table.m_nRemaining.Load(), 105 - 14 * c.nPlayers);
    }
}

TEST(GameAppMenu, ExitQuitsWithTheNextMessageAndSavesSettings)
{
    GameDriver game;
    game.Tap(Escape);
    // Up from the first item runs round to the last one, Exit.
    game.Tap(Up);
    game.Tap(Enter);
    // Choosing Exit only sets the flag. The window is closed while the next message is handled,
    // here a Paint, so the platform must still report it open before that call.
    EXPECT_EQ(game.App().m_bQuit, 1);
    EXPECT_EQ(game.App().m_bMenu, 1);
    EXPECT_FALSE(game.Platform().IsClosed());
    EXPECT_EQ(game.App().HandleMessage(WindowMessage{MessageType::Paint, 0, 0}), 0);
    EXPECT_TRUE(game.Platform().IsClosed());
    // The whole life of the app in order: three calls that build it up, then their three
    // counterparts in reverse. A call made twice or left out would change the list.
    EXPECT_EQ(game.Platform().Slots(),
              (std::vector<int32_t>{kCallInitApp, kCallLoadDeviceObjects, kCallSetUpDeviceState,
                                    kCallDropDeviceState, kCallFreeDeviceObjects, kCallShutDownApp}));
    EXPECT_NE(game.Platform().Settings().Find("Software\\DirectX AppWizard Apps\\Dorim", "Width"), nullptr);
    EXPECT_FALSE(GetDealThread().IsStarted());  // stopped and joined at shutdown
}

TEST(GameAppMenu, OrderActsOnceEvenWithTheMenuShown)
{
    GameDriver game;
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    game.Tap(Escape);
    // Gives the last occupied slot, or -1 for an empty rack. Fifteen pieces packed without gaps
    // end at slot 14, so a higher result shows that the rack has been laid out in groups.
    auto highestSlot = [&game] {
        int32_t nHighest = -1;
        for (int32_t s = 0; s < kSlotCount; ++s) {
            if (game.Board(0).GetSlot(s) != -1) {
                nHighest = s;
            }
        }
        return nHighest;
    };
    game.Input().Press(O);
    game.Frame();
    // Ordered: the board's layout leaves empty slots between groups, so slot 14 is no longer the last.
    EXPECT_GT(highestSlot(), 14);
    // Packed back into slots 0..14 while O stays down: the later frames of the press order nothing.
    {
        // Held over both loops, because between them the rack is empty: code that takes this mutex
        // must not see the board in that state.
        std::lock_guard<std::recursive_mutex> lock(game.Board(0).GetMutex());
        std::vector<int32_t> anIds;
        for (int32_t s = 0; s < kSlotCount; ++s) {
            if (game.Board(0).GetSlot(s) != -1) {
                anIds.push_back(game.Board(0).GetSlot(s));
                game.Board(0).SetSlot(s, -1);
            }
        }
        // The ids go back in the slot order they were read in, now without gaps. If a later frame
        // of the same press ordered again, the gaps would return and the highest slot would pass
        // 14.
        for (size_t i = 0; i < anIds.size(); ++i) {
            game.Board(0).SetSlot(static_cast<int32_t>(i), anIds[i]);
        }
    }
    game.Frames(2);
    // One frame before the repacking and two after it: the press was still being counted while it
    // left the rack alone.
    EXPECT_EQ(game.App().m_nOrderKeyFrames, 3);
    game.Input().Release(O);
    game.Frame();
    EXPECT_EQ(highestSlot(), 14);
    EXPECT_EQ(game.Board(0).CountPieces(), 15);
    // A new press orders again.
    game.Tap(O);
    EXPECT_GT(highestSlot(), 14);
}

TEST(GameAppMenu, TheChosenCountOutlivesAChangeOfDeviceAndARestart)
{
    // Declared outside the block so that the stored value outlives the first game, which must be
    // gone before the second one is created.
    std::vector<std::pair<std::string, MemorySettingsValue>> aStored;
    {
        GameDriver game;
        ASSERT_TRUE(game.UntilHumanMustPutDown());
        game.Tap(Escape);
        game.Tap(Down);
        game.Tap(Left);  // 2 players
        game.Tap(Up);
        game.Tap(Enter);
        game.AgreeToAbandon();
        ASSERT_EQ(game.App().m_nPlayers, 2);
        ASSERT_TRUE(game.UntilHumanMustPutDown());
        // The new device must carry the game on with its two players, not deal again or fall back
        // to three.
        ASSERT_TRUE(Succeeded(game.Platform().ChangeDevice(game.App())));
        EXPECT_EQ(game.App().m_nPlayers, 2);
        EXPECT_EQ(g_nPlayers, 2);
        EXPECT_EQ(game.App().m_bLoading, 0);  // the two-player game goes on on the new device
        ASSERT_TRUE(game.UntilHumanMustPutDown());
        EXPECT_EQ(game.App().m_Table.m_nRemaining.Load(), 105 - 14 * 2);
        game.Tap(Escape);
        EXPECT_EQ(game.App().m_nMenuPlayers, 2);
        const MemorySettingsValue* pPlayers = game.Platform().Settings().Find(kSettingsKeyPath, "Players");
        ASSERT_NE(pPlayers, nullptr);
        // Copies the value, since the pointer leads into the settings of a game that ends with
        // this block.
        aStored.emplace_back("Players", *pPlayers);
    }
    // The callback fills the new game's store with what the first one saved. The count is then
    // already 2 before any key is tapped.
    GameDriver restarted(true, 0.0, [&](MemorySettingsStore& store) {
        for (const auto& [sName, value] : aStored) {
            store.Put(kSettingsKeyPath, sName, value.nType, value.aBytes);
        }
    });
    EXPECT_EQ(restarted.App().m_nPlayers, 2);
    ASSERT_TRUE(restarted.UntilHumanMustPutDown());
    EXPECT_EQ(g_nPlayers, 2);
    EXPECT_EQ(restarted.Board(1).CountPieces(), 14);
}

// F5 is New Game for the running game's count from anywhere: over the menu, after a win, after
// the stock ran out; held, it deals once.
TEST(GameAppMenu, F5DealsAgainForTheCurrentCount)
{
    GameDriver game;
    game.Tap(Escape);
    game.Tap(Down);
    game.Tap(Left);  // 2 players
    game.Tap(Up);
    // The first deal has not yet reached the human's turn, so New Game starts at once and no
    // agreement is needed.
    game.Tap(Enter);
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    GameApp& app = game.App();
    app.m_nWinner = 1;  // as after a computer's win
    game.Tap(Escape);
    ASSERT_EQ(app.m_bMenu, 1);
    game.Tap(Escape);
    game.Input().Press(C);
    game.Input().Move(0, -3000);  // the eye far from home: each new game's flight home takes time
    game.Frame();
    game.Input().Release(C);
    // Opens the menu once more, so that F5 is pressed over it and has to close it as well.
    game.Tap(Escape);
    // At real time neither the flight home nor the deal can finish within the three frames, so
    // both can still be seen by the checks.
    SetTimeScale(1.0);
    game.Input().Press(F5);
    game.Frames(3);
    EXPECT_EQ(app.m_bMenu, 0);
    EXPECT_EQ(app.m_nWinner.Load(), -1);
    EXPECT_EQ(app.m_bLoading, 1);
    EXPECT_EQ(app.m_nPlayers, 2);
    EXPECT_EQ(app.GetFlights().GetCount(), 1u);  // one home flight: one new game for one press
    game.Input().Release(F5);
    SetTimeScale(0.0);
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    EXPECT_EQ(g_nPlayers, 2);
    EXPECT_EQ(app.m_Table.m_nRemaining.Load(), 105 - 14 * 2);
}

// Pace, Sound and Status between Help and Exit: Left/Right run round their values, the label
// shows the value, the store keeps it, and the pace takes effect at once.
TEST(GameAppMenu, ChoicesChangeWithLeftAndRightAndAreKept)
{
    struct Case {
        std::vector<uint8_t> keys;  // after Esc and the Downs to the item
        int32_t nItem;
        const char* szLabel;
        const char* szStored;
        uint32_t nStored;
    };
    // Each row starts from the defaults of a fresh game. For a row without keys the store must
    // hold no entry at all, and nStored is then compared only with the pace or level in force.
    const Case cases[] = {
        {{}, kItemPace, "Pace < Normal >", "Pace", 0},
        {{Right}, kItemPace, "Pace < Relaxed >", "Pace", 1},
        {{Right, Right}, kItemPace, "Pace < Quick >", "Pace", 2},
        {{Right, Right, Right}, kItemPace, "Pace < Normal >", "Pace", 0},
        {{Left}, kItemPace, "Pace < Quick >", "Pace", 2},
        {{}, kItemSound, "Sound < On >", "Sound", 1},
        {{Left}, kItemSound, "Sound < Off >", "Sound", 0},
        {{Right, Right}, kItemSound, "Sound < On >", "Sound", 1},
        {{Right}, kItemStatus, "Status < Off >", "Status", 0},
        {{}, kItemComputers, "Computers < Classic >", "Computers", 0},
        {{Right}, kItemComputers, "Computers < Strong >", "Computers", 1},
        {{Right, Right}, kItemComputers, "Computers < Classic >", "Computers", 0},
        {{Left}, kItemComputers, "Computers < Strong >", "Computers", 1},
    };
    for (const Case& c : cases) {
        GameDriver game;
        game.Tap(Escape);
        // New Game is item 0, so an item's number is also the number of Downs that lead to it.
        for (int32_t i = 0; i < c.nItem; ++i) {
            game.Tap(Down);
        }
        for (uint8_t nKey : c.keys) {
            game.Tap(nKey);
        }
        // Clears the log so that the label is looked for in a single frame, not among those drawn
        // while the keys were tapped.
        game.Device().ClearLog();
        game.Frame();
        const std::vector<std::string> texts = game.Device().DrawnTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.szLabel), texts.end()) << c.szLabel;
        EXPECT_EQ(game.App().m_nMenuItem, c.nItem) << c.szLabel;
        const MemorySettingsValue* pValue = game.Platform().Settings().Find(kSettingsKeyPath, c.szStored);
        if (c.keys.empty()) {
            EXPECT_EQ(pValue, nullptr) << c.szLabel;  // nothing changed, nothing written
        } else {
            ASSERT_NE(pValue, nullptr) << c.szLabel;
            // The value is stored as four bytes with the lowest first: 2 is kept as 2, 0, 0, 0.
            EXPECT_EQ(pValue->aBytes, (std::vector<uint8_t>{static_cast<uint8_t>(c.nStored), 0, 0, 0}))
                << c.szLabel;
        }
        if (c.nItem == kItemPace) {
            EXPECT_EQ(static_cast<uint32_t>(GetPace()), c.nStored) << c.szLabel;
        }
        if (c.nItem == kItemComputers) {
            EXPECT_EQ(static_cast<uint32_t>(GetComputerLevel()), c.nStored) << c.szLabel;
        }
    }
    // The last row leaves the computers at Strong, and neither setting belongs to a GameDriver, so
    // later tests would otherwise inherit them.
    SetPace(Pace::Normal);
    SetComputerLevel(ComputerLevel::Classic);
}

// The computers' level is chosen in the menu and taken by the next new game; the running game
// plays on with the computers it began with, and a restart reads the choice back.
TEST(GameAppMenu, TheComputersLevelTakesEffectAtTheNextNewGame)
{
    std::vector<uint8_t> aStored;
    {
        GameDriver game;
        ASSERT_TRUE(game.UntilHumanMustPutDown());
        game.Tap(Escape);
        // The first Up lands on item kItemCount - 1 and each further one goes a step lower, so
        // this many end exactly on kItemComputers.
        for (int32_t i = 0; i < kItemCount - kItemComputers; ++i) {
            game.Tap(Up);  // from New Game round to Exit, then up the list to Computers
        }
        ASSERT_EQ(game.App().m_nMenuItem, kItemComputers);
        game.Tap(Right);
        // The choice is made, but the boards of the running game must still play at the level they
        // were dealt with.
        EXPECT_EQ(game.Board(1).GetLevel(), ComputerLevel::Classic);
        EXPECT_EQ(game.Board(2).GetLevel(), ComputerLevel::Classic);
        game.Tap(Escape);
        game.Tap(F5);
        game.AgreeToAbandon();
        ASSERT_TRUE(game.UntilHumanMustPutDown());
        EXPECT_EQ(game.Board(1).GetLevel(), ComputerLevel::Strong);
        EXPECT_EQ(game.Board(2).GetLevel(), ComputerLevel::Strong);
        EXPECT_EQ(game.Board(0).GetLevel(), ComputerLevel::Classic) << "the human's is never a computer's";
        aStored = game.Platform().Settings().Find(kSettingsKeyPath, "Computers")->aBytes;
    }
    SetComputerLevel(ComputerLevel::Classic);  // as a fresh process has it
    // With the level set back to Classic, a Strong board in this game has to come from the stored
    // bytes and not from what the first game left behind.
    GameDriver restarted(true, 0.0, [&](MemorySettingsStore& store) {
        store.Put(kSettingsKeyPath, "Computers", kValueDword, aStored);
    });
    ASSERT_TRUE(restarted.UntilHumanMustPutDown());
    EXPECT_EQ(restarted.Board(1).GetLevel(), ComputerLevel::Strong);
    restarted.Tap(Escape);
    for (int32_t i = 0; i < kItemComputers; ++i) {
        restarted.Tap(Down);
    }
    restarted.Device().ClearLog();
    restarted.Frame();
    const std::vector<std::string> texts = restarted.Device().DrawnTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Computers < Strong >"), texts.end());
    SetComputerLevel(ComputerLevel::Classic);
}

TEST(GameAppMenu, SoundOffSilencesEverySound)
{
    GameDriver game;
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    game.LiftFrom(0);
    game.Tap(R);
    ASSERT_TRUE(game.UntilHumanMayTake());  // the computers took and put down meanwhile
    game.Frame();
    // The log is a reference and goes on counting, while nPlays below is a copy. The sounds are
    // first proved to play, since an equal count would otherwise say nothing about switching them
    // off.
    const SilentSoundLog& sound = game.Platform().Sound();
    EXPECT_GE(sound.playsByName.count("PutDown"), 1u);
    EXPECT_GE(sound.playsByName.count("Take"), 1u);
    const int32_t nPlays = sound.nPlays;
    game.App().SetPreference(kPreferSound, 0);
    game.Tap(T);
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    game.Frame();
    EXPECT_EQ(sound.nPlays, nPlays);
}
