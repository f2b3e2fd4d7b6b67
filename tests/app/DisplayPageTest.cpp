// The display settings page on the headless platform: keys in, the settings chosen, the change of
// device it asks for, and what the settings store keeps of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "tests/app/GameDriver.h"
#include "tests/app/TwoPlayerGame.h"
#include "tests/support/StoredDword.h"
#include "tests/support/TempFiles.h"

namespace {
using namespace ScanCode;
constexpr const char* kKey = "Software\\DirectX AppWizard Apps\\Dorim";

// The keys go in list order, each as a Tap of its own, so {Right, Left} is two presses one after
// the other and not a chord.
void TapAll(GameDriver& game, const std::vector<uint8_t>& aKeys)
{
    for (const uint8_t nKey : aKeys) {
        game.Tap(nKey);
    }
}

// Shortens the three-argument StoredDword by always asking under kKey.
uint32_t StoredDword(MemorySettingsStore& store, const char* szName)
{
    return StoredDword(store, kKey, szName);
}
}  // namespace

// Each case opens the page in a fresh game, taps its keys and compares the row and the pending
// choice. No case presses Enter, so nothing may be applied.
TEST(DisplayPage, KeysChooseTheSettings)
{
    struct Case {
        const char* szName;
        std::vector<uint8_t> aKeys;  // after F2
        int32_t nRow;
        bool bFullscreen;
        // 0 stands for the desktop's own mode, whose size is not spelled out.
        int32_t nWidth;
        bool bVerticalSync;
        int32_t nSamples;
    };
    // Trace of "modes wrap": Right on the screen row picks fullscreen, Down can then stop on the
    // mode row, and Left from the desktop's mode (0) goes round to the end of the list, 800 wide.
    // In a window the same Down skips the mode row and lands on vertical sync. Multisampling wraps
    // too: Left from 0 gives 4, and Right from 4 gives 0 again.
    const Case cases[] = {
        {"opened", {}, DisplayPage::kRowScreen, false, 0, true, 0},
        {"fullscreen", {Right}, DisplayPage::kRowScreen, true, 0, true, 0},
        {"fullscreen and back", {Right, Left}, DisplayPage::kRowScreen, false, 0, true, 0},
        {"a window passes over the mode", {Down}, DisplayPage::kRowSync, false, 0, true, 0},
        {"up wraps to multisampling", {Up}, DisplayPage::kRowSamples, false, 0, true, 0},
        {"fullscreen offers the modes", {Right, Down}, DisplayPage::kRowMode, true, 0, true, 0},
        {"next mode", {Right, Down, Right}, DisplayPage::kRowMode, true, 1024, true, 0},
        {"modes wrap", {Right, Down, Left}, DisplayPage::kRowMode, true, 800, true, 0},
        {"vertical sync off", {Down, Right}, DisplayPage::kRowSync, false, 0, false, 0},
        {"multisampling on", {Up, Left}, DisplayPage::kRowSamples, false, 0, true, 4},
        {"multisampling on and off", {Up, Left, Right}, DisplayPage::kRowSamples, false, 0, true, 0},
    };
    for (const Case& c : cases) {
        GameDriver game;
        game.Tap(F2);
        TapAll(game, c.aKeys);
        const DisplayPage& page = game.App().GetDisplayPage();
        ASSERT_TRUE(page.IsOpen()) << c.szName;
        EXPECT_EQ(page.GetRow(), c.nRow) << c.szName;
        EXPECT_EQ(page.GetChoice().bFullscreen, c.bFullscreen) << c.szName;
        EXPECT_EQ(page.GetChoice().nWidth, c.nWidth) << c.szName;
        EXPECT_EQ(page.GetChoice().bVerticalSync, c.bVerticalSync) << c.szName;
        EXPECT_EQ(page.GetChoice().nSamples, c.nSamples) << c.szName;
        // The page has the keys: the menu never opened, the camera and hand stayed.
        EXPECT_EQ(game.App().m_bMenu, 0) << c.szName;
        // Choosing alone must not reach the platform; the count may rise only after Enter.
        EXPECT_EQ(game.Platform().GetDisplayChanges(), 0) << c.szName;
    }
}

// Opens the page in the middle of a game, reads its texts, picks fullscreen and applies it with
// Enter. It then checks that the game survived, that the device was changed once and that the new
// setting is already stored.
TEST(DisplayPage, EnterAppliesAsAChangeOfDevice)
{
    GameDriver game;
    // Waiting for the human's turn gives a finished deal, so the rack noted here can be compared
    // slot by slot after the change.
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    std::vector<int32_t> aRack;
    for (int32_t nSlot = 0; nSlot < 40; ++nSlot) {
        aRack.push_back(game.Board(0).GetSlot(nSlot));
    }
    // Slots() keeps growing, so its length now marks where the entries made by the change of
    // device begin.
    const size_t nSlotsBefore = game.Platform().Slots().size();
    // Recording has to be on before F2, or the texts of the page's first frames would be missing.
    game.Device().SetRecording(true);
    game.Tap(F2);
    const std::vector<std::string> aTexts = game.Device().DrawnTexts();
    for (const char* szText :
         {"Display settings", "Screen < Window >", "Mode: a window of 800x580", "Vertical sync < On >",
          "Multisampling < Off >", "Enter applies, Esc cancels"}) {
        EXPECT_NE(std::find(aTexts.begin(), aTexts.end(), szText), aTexts.end()) << szText;
    }
    game.Tap(Right);
    // Enter is pressed without a release, so the checks after this one frame see the game right
    // after the change, and the frames that follow see a held key.
    game.Input().Press(Enter);
    game.Frame();
    // The game goes on on the new device: no new deal, the human's rack as it was.
    EXPECT_EQ(game.App().m_bLoading, 0);
    for (int32_t nSlot = 0; nSlot < 40; ++nSlot) {
        EXPECT_EQ(game.Board(0).GetSlot(nSlot), aRack[static_cast<size_t>(nSlot)]) << nSlot;
    }
    game.Frames(3);  // Enter held: it applied once and does nothing more
    game.Input().Release(Enter);
    game.Frame();

    EXPECT_FALSE(game.App().GetDisplayPage().IsOpen());
    // Enter was down for four frames, one and then three, yet it counts as one change.
    EXPECT_EQ(game.Platform().GetDisplayChanges(), 1);
    EXPECT_TRUE(game.Platform().GetDisplaySettings().bFullscreen);
    const std::vector<int32_t> aAfter(
        game.Platform().Slots().begin() + static_cast<std::ptrdiff_t>(nSlotsBefore),
        game.Platform().Slots().end());
    // The whole list is compared, so a step left out, repeated or run in another order fails here.
    EXPECT_EQ(aAfter, (std::vector<int32_t>{7, 8, 3, 4}));
    EXPECT_EQ(game.App().m_nPlayers, 3);
    EXPECT_EQ(game.App().m_bMenu, 0);
    // Stored as soon as it is in effect, not only at exit: a kill now keeps it.
    EXPECT_EQ(StoredDword(game.Platform().Settings(), "Fullscreen"), 1u);
}

// Leaves the page in two ways within one game, by Esc with a changed choice and by Enter with an
// unchanged one, and checks that neither touches the display.
TEST(DisplayPage, EscCancelsAndOpensNoMenu)
{
    GameDriver game;
    game.Tap(F2);
    // Makes the choice differ from the settings in effect, so that Esc has something to throw
    // away.
    game.Tap(Right);
    game.Input().Press(Escape);
    game.Frames(4);  // Esc held past the page's close: still no menu
    game.Input().Release(Escape);
    game.Frame();
    EXPECT_FALSE(game.App().GetDisplayPage().IsOpen());
    EXPECT_EQ(game.App().m_bMenu, 0);
    EXPECT_EQ(game.Platform().GetDisplayChanges(), 0);
    EXPECT_FALSE(game.Platform().GetDisplaySettings().bFullscreen);
    // Enter with nothing changed asks for no change either; the next Esc is the menu's again.
    TapAll(game, {F2, Enter, Escape});
    EXPECT_EQ(game.Platform().GetDisplayChanges(), 0);
    // The menu also proves that Enter closed the page: an open page would have taken this Esc for
    // itself.
    EXPECT_EQ(game.App().m_bMenu, 1);
}

// One Esc leaves the menu open; going down twice from there and pressing Enter leaves the help
// page. F2 must do nothing in either place.
TEST(DisplayPage, NotOverTheMenuOrTheHelpPage)
{
    for (const std::vector<uint8_t>& aKeys :
         {std::vector<uint8_t>{Escape}, std::vector<uint8_t>{Escape, Down, Down, Enter}}) {
        GameDriver game;
        TapAll(game, aKeys);
        game.Tap(F2);
        EXPECT_FALSE(game.App().GetDisplayPage().IsOpen());
    }
}

// A round trip over two platforms: the first game changes the display and closes, its stored
// values are copied by name into the second store, and a second game must ask for the same
// display.
TEST(DisplayPage, SettingsAreKeptBetweenStarts)
{
    HeadlessPlatform first;
    {
        // The inner scope destroys the game before the store is read. The platform is declared
        // outside it, so the store outlives the game.
        GameApp app(first);
        ASSERT_TRUE(Succeeded(first.CreateWindowAndDevice(app)));
        DisplaySettings settings = first.GetDisplaySettings();
        settings.bFullscreen = true;
        settings.nWidth = 1024;
        settings.nHeight = 768;
        settings.nRefreshRate = 60;
        // Sync off and 4 samples differ from the defaults, so a value lost on the way would show.
        settings.bVerticalSync = false;
        settings.nSamples = 4;
        first.RequestDisplayChange(settings);
        // The request is carried out by the frame loop, so a frame has to run before the window
        // closes.
        ASSERT_TRUE(Succeeded(first.Frame(app)));
        first.CloseWindow(app);
    }
    MemorySettingsStore& store = first.Settings();
    EXPECT_EQ(StoredDword(store, "Fullscreen"), 1u);
    EXPECT_EQ(StoredDword(store, "FullscreenWidth"), 1024u);
    EXPECT_EQ(StoredDword(store, "FullscreenHeight"), 768u);
    EXPECT_EQ(StoredDword(store, "RefreshRate"), 60u);
    EXPECT_EQ(StoredDword(store, "VerticalSync"), 0u);
    EXPECT_EQ(StoredDword(store, "Multisampling"), 4u);

    HeadlessPlatform second;
    for (const char* szName : {"Width", "Height", "Fullscreen", "FullscreenWidth", "FullscreenHeight",
                               "RefreshRate", "VerticalSync", "Multisampling"}) {
        second.Settings().PutDword(kKey, szName, StoredDword(store, szName));
    }
    // Building the game is enough: it reads the store and gives the platform its opening display,
    // with no window or device made here.
    GameApp app(second);
    const DisplaySettings opened = second.GetDisplaySettings();
    EXPECT_TRUE(opened.bFullscreen);
    EXPECT_EQ(opened.nWidth, 1024);
    EXPECT_EQ(opened.nHeight, 768);
    EXPECT_FALSE(opened.bVerticalSync);
    EXPECT_EQ(opened.nSamples, 4);
    EXPECT_EQ(second.GetOpeningWidth(), 800);  // the headless window's client size, saved at close
    EXPECT_EQ(second.GetOpeningHeight(), 580);
}

// Each case plants values in a new store, builds a game on it and compares the display the game
// asks for. A value that cannot be used must leave its default standing without spoiling the
// others.
TEST(DisplayPage, BrokenOrMissingValuesKeepTheDefaults)
{
    struct Case {
        const char* szName;
        // A plain function pointer, so the lambdas below capture nothing and work only on the
        // store they are given.
        void (*fnStore)(MemorySettingsStore&);
        // 0 when the store gives no complete size.
        int32_t nOpeningWidth;
        DisplaySettings expected;
    };
    const DisplaySettings defaults;
    DisplaySettings desktopFullscreen;
    // Only the flag differs from the defaults; the mode stays the desktop's.
    desktopFullscreen.bFullscreen = true;
    const Case cases[] = {
        {"nothing stored", [](MemorySettingsStore&) {}, 0, defaults},
        {"only a width: no size to open at", [](MemorySettingsStore& s) { s.PutDword(kKey, "Width", 640); },
         0, defaults},
        {"a size to open at",
         [](MemorySettingsStore& s) {
             s.PutDword(kKey, "Width", 640);
             s.PutDword(kKey, "Height", 480);
         },
         640, defaults},
        {"a fullscreen mode of no size is the desktop's",
         [](MemorySettingsStore& s) {
             s.PutDword(kKey, "Fullscreen", 1);
             // As a signed 32-bit number this is -1, no usable width. The height of 768 must be
             // dropped along with it, while the fullscreen flag is kept.
             s.PutDword(kKey, "FullscreenWidth", 0xFFFFFFFFu);
             s.PutDword(kKey, "FullscreenHeight", 768);
         },
         0, desktopFullscreen},
        {"unknown multisampling and a string are ignored",
         [](MemorySettingsStore& s) {
             s.PutDword(kKey, "Multisampling", 3);
             // The string is four bytes long, just as a DWORD is, so only its type tells the two
             // apart.
             s.Put(kKey, "VerticalSync", kValueString, {'0', 0, 0, 0});
         },
         0, defaults},
    };
    for (const Case& c : cases) {
        HeadlessPlatform platform;
        // The values must be in place before the GameApp is built, since that is when they are
        // read.
        c.fnStore(platform.Settings());
        GameApp app(platform);
        EXPECT_EQ(platform.GetDisplaySettings(), c.expected) << c.szName;
        EXPECT_EQ(platform.GetOpeningWidth(), c.nOpeningWidth) << c.szName;
    }
}

// The page has the keys and the game goes on beneath it: a win made just before F2 is noticed
// and counted while the page is open, and a change of device after it keeps that result (it
// does not take the game back to the quiet point before the winning put-down).
TEST(DisplayPage, AWinUnderThePageIsCountedAndAChangeOfDeviceKeepsIt)
{
    TempFiles folder;
    // Slots count from 0 with the gaps included, so Y12 is in slot 18. The other fourteen pieces
    // already form three runs and a group of sevens, which leaves Y12 as the one to put down.
    const SavedGame winning = TwoPlayerGame(
        SavedStep::HumanPutDown, "R1 R2 R3 _ R9 R10 R11 R12 R13 _ B4 B5 B6 _ Y7 L7 B7 _ Y12", "L1", "L2");
    folder.Write("saved-game.txt", FormatSavedGame(winning));
    std::string sFolder = folder.Path("");
    sFolder.pop_back();
    // With false the driver leaves the window to the test, so the folder can be set before the
    // game starts and looks for its saved game.
    GameDriver game(false);
    game.Platform().Settings().SetFolder(sFolder);
    ASSERT_TRUE(Succeeded(game.Platform().CreateWindowAndDevice(game.App())));
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    game.LiftFrom(18);  // the stray amber 12
    game.Input().Press(R);
    game.Frame();
    game.Input().Release(R);
    // No frame runs between R's release and F2, so the page opens as soon after the put-down as
    // the input allows.
    game.Input().Press(F2);
    // Winner 0 is the human, whose rack is Board(0).
    ASSERT_TRUE(game.FramesUntil([&] { return game.App().m_nWinner.Load() == 0; }, std::chrono::seconds(3)))
        << "the win under the page was not noticed";
    EXPECT_TRUE(game.App().GetDisplayPage().IsOpen());
    // A counter that was never written reads as 0, so it fails the comparison instead of breaking
    // the lookup.
    const auto stored = [&](const char* szName) {
        return game.Platform()
            .Settings()
            .FindDword("Software\\DirectX AppWizard Apps\\Dorim\\Statistics", szName)
            .value_or(0);
    };
    EXPECT_EQ(stored("Won2"), 1u);
    game.Input().Release(F2);
    // Right makes a real change, because Enter on unchanged settings would ask for no new device.
    game.Tap(Right);
    game.Tap(Enter);
    EXPECT_EQ(game.Platform().GetDisplayChanges(), 1);
    game.Frames(3);
    // Still 1 after three frames on the new device: a game taken back to before the put-down could
    // be won and counted a second time.
    EXPECT_EQ(stored("Won2"), 1u);
    EXPECT_EQ(stored("Played2"), 1u);
    EXPECT_NE(game.Board(0).GetSlot(18), ParseSlots("Y12")[0]) << "the winning put-down was taken back";
}

// The deal ends under the page: the players start and the loading notice goes, page or no page.
TEST(DisplayPage, TheDealEndsUnderThePage)
{
    GameDriver game(true, 1.0);  // at full time the deal lasts seconds
    // The deal must still be running when the page opens, or the wait below would prove nothing.
    ASSERT_EQ(game.App().m_bLoading, 1);
    game.Tap(F2);
    ASSERT_TRUE(game.App().GetDisplayPage().IsOpen());
    // Thirty seconds is only the limit; the wait ends once the loading flag drops.
    EXPECT_TRUE(game.FramesUntil([&] { return game.App().m_bLoading == 0; }, std::chrono::seconds(30)))
        << "the deal's end was not noticed under the page";
    // An IsDealt of 0 is taken here as the sign that the players have started.
    EXPECT_EQ(game.App().m_Table.IsDealt(), 0) << "the players were not started";
    EXPECT_TRUE(game.App().GetDisplayPage().IsOpen());
}
