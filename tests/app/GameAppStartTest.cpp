/*
 * Checks the game from construction through device set-up and reset to shutdown, against a
 * headless platform that records device calls and fakes input, sound and settings. Stored settings
 * are read by the constructor, while fonts, pictures, input and sound come with the window and
 * device, so each test prepares its failures or stored values before the step that uses them. A
 * failed font stops the set-up, but failures of input or sound are written to stderr and the game
 * runs on. Tests that make the platform themselves set the time scale to 0 for their frames and
 * put it back to 1 afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/app/GameDriver.h"
#include "tests/support/StoredDword.h"

namespace {
constexpr const char* kKey = "Software\\DirectX AppWizard Apps\\Dorim";

uint32_t StoredDword(MemorySettingsStore& store, const char* szName)
{
    // The three-argument overload from the support header does the reading; this one supplies the
    // game's key.
    return StoredDword(store, kKey, szName);
}
}  // namespace

TEST(GameAppStart, ConstructionSetsTheFrameworkAndTheMembers)
{
    // With false no window or device is made, so the values below are those the constructor
    // leaves.
    GameDriver game(false);
    const GameApp& app = game.App();
    EXPECT_STREQ(app.GetWindowTitle(), "Dorim");
    EXPECT_EQ(app.GetCreationWidth(), 500);
    EXPECT_EQ(app.GetCreationHeight(), 375);
    EXPECT_TRUE(app.UsesDepthBuffer());
    EXPECT_EQ(app.GetMinDepthBits(), 16);
    EXPECT_EQ(app.GetMinStencilBits(), 0);
    EXPECT_EQ(app.m_bPaintLoading, 1);
    // The winner is a seat number, with 0 for the human, so -1 stands for nobody.
    EXPECT_EQ(app.m_nWinner.Load(), -1);
    EXPECT_EQ(app.m_bLoading, 1);
    EXPECT_EQ(app.m_bCameraFlight.Load(), 0);
    EXPECT_STREQ(app.m_szWord, "zegulkaz");
    EXPECT_EQ(app.m_Hand.m_nPiece, -1);
    // The pitch is still zero here; it becomes -0.25 in the set-up that the next test checks.
    EXPECT_EQ(app.m_fCameraPitch, 0.0f);
    EXPECT_FALSE(app.m_pFont || app.m_pInput || app.m_pMusicManager);
}

TEST(GameAppStart, FirstDeviceSetsUpAThreePlayerGame)
{
    GameDriver game;
    GameApp& app = game.App();
    EXPECT_EQ(game.Platform().Slots(),
              (std::vector<int32_t>{kCallInitApp, kCallLoadDeviceObjects, kCallSetUpDeviceState}));
    // The start-up notice was painted during InitApp and no later.
    EXPECT_EQ(game.Platform().Notices(), (std::vector<std::string>{"Loading... Please wait"}));
    // A second paint must add no notice, which shows that the flag was cleared once the start-up
    // notice had been shown.
    game.Platform().SendPaint(app);
    EXPECT_EQ(game.Platform().Notices().size(), 1u);
    EXPECT_EQ(app.m_bPaintLoading, 0);

    EXPECT_EQ(app.m_nPlayers, 3);
    EXPECT_EQ(app.m_nMenuPlayers, 3);
    EXPECT_EQ(app.m_nHuman, 0);
    // The global number of players and GetTable must agree with the application's own members,
    // since code that uses them does not go through the application object.
    EXPECT_EQ(g_nPlayers, 3);
    EXPECT_EQ(GetTable(), &app.m_Table);
    EXPECT_EQ(app.m_Hand.GetPosition(), (Vector3{0.0f, 105.0f, -57.0f}));
    EXPECT_EQ(app.m_pBoards[0].m_bMustPutDown.Load(), 1);
    EXPECT_EQ(app.m_pBoards[0].m_dwCreateFlags, 0u);
    EXPECT_EQ(app.m_pBoards[2].m_dwCreateFlags, 4u);
    EXPECT_EQ(app.m_pBoards[2].m_bComputer, 1);

    EXPECT_EQ(app.m_fCameraPitch, -0.25f);
    // The eye fits a pitch of -0.25 at distance 110: 110 * cos(0.25) = 106.58 back along z, and
    // 110 * sin(0.25) = 27.214 up from a height of 101, which makes 128.214.
    EXPECT_NEAR(app.m_Camera.GetEye().y, 128.214f, 0.001f);
    EXPECT_NEAR(app.m_Camera.GetEye().z, -106.58f, 0.001f);
    EXPECT_EQ(app.m_Camera.GetDistance(), 110.0f);

    EXPECT_EQ(game.Input().nKeyboardCooperativeFlags, 0x16u);
    EXPECT_EQ(game.Input().nMouseCooperativeFlags, 5u);
    EXPECT_EQ(game.Platform().Sound().nChannels, 128);
    EXPECT_EQ(game.Platform().Sound().nDefaultPathType, 8);
    EXPECT_EQ(game.Platform().Sound().sResourceName, "Bounce");
    EXPECT_EQ(game.Platform().Sound().sResourceType, "WAVE");
    EXPECT_TRUE(app.m_pBounce);
}

// The platform decodes the listed pictures while it makes the window: a picture the first device
// loads but the list lacks is decoded while the player waits, a listed one no load uses for nothing.
// The meshes that name the pictures come from the data folder.
TEST(GameAppStart, ThePicturesReadAheadAreTheOnesTheFirstDeviceLoads)
{
    const char* szData = std::getenv("DORIM_DATA_DIR");
    ASSERT_NE(szData, nullptr) << "DORIM_DATA_DIR is not set";
    const std::filesystem::path here = std::filesystem::current_path();
    // The game opens its files relative to the current directory, so this is changed just while
    // the driver starts, and put back before any check can leave the test.
    std::filesystem::current_path(szData);
    GameDriver game;
    std::filesystem::current_path(here);
    // A set drops repeats and order: a picture loaded for several meshes counts once, as does one
    // listed twice.
    std::set<std::string> loaded;
    for (size_t i = 0; i < game.Device().Count(DeviceCall::CreateTextureFromFile); ++i) {
        loaded.insert(game.Device().Find(DeviceCall::CreateTextureFromFile, i)->text);
    }
    const std::vector<std::string> aAhead = game.App().PicturesToReadAhead();
    EXPECT_EQ(std::set<std::string>(aAhead.begin(), aAhead.end()), loaded);
    // Two sets can be equal and both too small, for instance when no mesh was found, so the number
    // is checked as well.
    EXPECT_EQ(loaded.size(), 60u);  // 54 faces, the felt, the wood, the rack, the marker, skin and cuff
}

// The font the game names to be made ahead is the one its device set-up makes: a font made ahead
// that no set-up takes would be made twice.
TEST(GameAppStart, TheFontReadAheadIsTheOneTheDeviceSetUpMakes)
{
    GameDriver game;
    const DeviceRecord* pMade = game.Device().Find(DeviceCall::CreateTextFont);
    ASSERT_NE(pMade, nullptr);
    // The face name is copied into a string so that the tuples compare its text and not the
    // pointers.
    const auto key = [](const FontDescription& font) {
        return std::make_tuple(std::string(font.szFaceName), font.nHeight, font.nWeight, font.bItalic,
                               font.bAntiAliased);
    };
    const std::vector<FontDescription> aAhead = game.App().FontsToReadAhead();
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(aAhead.size(), 1u);
    EXPECT_EQ(key(aAhead[0]), key(pMade->font));
}

TEST(GameAppStart, DeviceStateAndFont)
{
    GameDriver game;
    const RecordingDevice& device = game.Device();
    const DeviceRecord* pFont = device.Find(DeviceCall::CreateTextFont);
    ASSERT_NE(pFont, nullptr);
    EXPECT_STREQ(pFont->font.szFaceName, "TimesRoman");
    EXPECT_EQ(pFont->font.nHeight, 20);
    EXPECT_EQ(pFont->font.nWeight, 700);
    EXPECT_TRUE(pFont->font.bAntiAliased);
    EXPECT_FALSE(pFont->font.bItalic || pFont->font.bUnderline || pFont->font.bStrikeOut);

    const DeviceRecord* pMaterial = device.Find(DeviceCall::SetMaterial);
    ASSERT_NE(pMaterial, nullptr);
    // An array can be compared as a whole, so one EXPECT_EQ covers the four channels.
    auto rgba = [](const ColourValue& c) { return std::array<float, 4>{c.r, c.g, c.b, c.a}; };
    const std::array<float, 4> kRed = {1.0f, 0.0f, 0.0f, 1.0f};
    const std::array<float, 4> kNone = {0.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_EQ(rgba(pMaterial->material.diffuse), kRed);
    EXPECT_EQ(rgba(pMaterial->material.ambient), kRed);
    EXPECT_EQ(rgba(pMaterial->material.specular), kNone);
    EXPECT_EQ(rgba(pMaterial->material.emissive), kNone);
    EXPECT_EQ(pMaterial->material.fPower, 0.0f);

    // The map keeps the last value sent for each state, which is the one in force after the
    // set-up.
    std::map<RenderState, uint32_t> states;
    for (const DeviceRecord& record : device.Records()) {
        if (record.call == DeviceCall::SetRenderState) {
            states[record.renderState] = record.nValue;
        }
    }
    EXPECT_EQ(states[RenderState::DepthEnable], 1u);
    EXPECT_EQ(states[RenderState::Lighting], 0u);
    EXPECT_EQ(states[RenderState::Dither], 0u);
    EXPECT_EQ(states[RenderState::Specular], 0u);
    EXPECT_EQ(states[RenderState::Ambient], 0x000F0F0Fu);
    std::map<TextureStageState, uint32_t> stages;
    // The calls are counted beside the map, because the map would hide a state set twice. Five
    // entries from five calls mean that each state was set once.
    size_t nStageStates = 0;
    for (const DeviceRecord& record : device.Records()) {
        if (record.call == DeviceCall::SetTextureStageState) {
            ++nStageStates;
            EXPECT_EQ(record.nStage, 0u);
            stages[record.stageState] = record.nValue;
        }
    }
    const std::map<TextureStageState, uint32_t> kStages = {
        {TextureStageState::ColourOperation, static_cast<uint32_t>(TextureOperation::Modulate)},
        {TextureStageState::ColourArgument1, static_cast<uint32_t>(TextureArgument::Texture)},
        {TextureStageState::ColourArgument2, static_cast<uint32_t>(TextureArgument::Diffuse)},
        {TextureStageState::MinFilter, static_cast<uint32_t>(TextureFilter::Linear)},
        {TextureStageState::MagFilter, static_cast<uint32_t>(TextureFilter::Linear)},
    };
    EXPECT_EQ(stages, kStages);
    EXPECT_EQ(nStageStates, 5u);
}

// A reset sets the device state up again; the camera goes to the device after the frame's models,
// so the first frame after the reset draws them with what the device holds (the GL device keeps
// the last frame's view and projection across a reset, so the picture does not jump).
TEST(GameAppStart, AResetSetsTheStateUpAgainAndTheCameraFollowsTheModels)
{
    GameDriver game;
    // A frame is drawn before the reset so that the device already holds a view and a projection.
    game.Frame();
    RecordingDevice& device = game.Device();
    device.ClearLog();
    ASSERT_TRUE(Succeeded(game.Platform().ResetDevice(game.App(), 640, 480)));
    EXPECT_EQ(device.Count(DeviceCall::SetMaterial), 1u);
    EXPECT_EQ(device.Count(DeviceCall::SetTextureStageState), 5u);
    EXPECT_EQ(device.Count(DeviceCall::CreateTextFont), 1u);
    // The log is cleared a second time to leave out the reset's own calls; the positions found
    // below belong to one frame.
    device.ClearLog();
    game.Frame();
    // Both positions start at 0, which also stands for not found. The last world transform and the
    // first view transform are kept, so the final check means that every model came before the
    // camera.
    size_t nLastWorld = 0;
    size_t nFirstView = 0;
    const std::vector<DeviceRecord>& records = device.Records();
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].call != DeviceCall::SetTransform) {
            continue;
        }
        if (records[i].transform == TransformType::World) {
            nLastWorld = i;
        } else if (records[i].transform == TransformType::View && nFirstView == 0) {
            nFirstView = i;
        }
    }
    EXPECT_GT(nLastWorld, 0u);
    // This also fails when the frame sent no view at all, since 0 cannot be greater than
    // nLastWorld.
    EXPECT_GT(nFirstView, nLastWorld);
}

TEST(GameAppStart, AFailedFontFailsTheDeviceSetUpAndDrawsNoText)
{
    HeadlessPlatform platform;
    // The failure is arranged before the window is made, because the font is created during the
    // device set-up.
    platform.SetFontCreationFails(true);
    SetTimeScale(0.0);
    {
        // The inner block destroys the application before the time scale, which is shared by the
        // whole program, goes back to 1.
        GameApp app(platform);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(Failed(platform.CreateWindowAndDevice(app)));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("D3DXCreateFont"), std::string::npos);
        EXPECT_FALSE(app.m_pFont);
        // A frame is still asked for after the failed set-up: it must end its scene once and pass
        // over the text, as there is no font to draw with.
        platform.Frame(app);
        EXPECT_TRUE(platform.GetDevice()->DrawnTexts().empty());
        EXPECT_EQ(platform.GetDevice()->Count(DeviceCall::EndScene), 1u);
        platform.CloseWindow(app);
    }
    SetTimeScale(1.0);
}

TEST(GameAppStart, InputAndSoundFailuresAreTracedAndTheGameGoesOn)
{
    // Lambdas without captures convert to plain function pointers, so each row can hold its own
    // way to break the platform. The text beside it must appear in what the game writes to stderr.
    struct Case {
        void (*fnBreak)(HeadlessPlatform&);
        const char* szCall;
    };
    const Case cases[] = {
        {[](HeadlessPlatform& p) { p.Input().bFailCreateSystem = true; }, "DirectInput8Create"},
        {[](HeadlessPlatform& p) { p.Input().bFailCreateKeyboard = true; }, "CreateDevice"},
        {[](HeadlessPlatform& p) { p.Input().bFailCreateMouse = true; }, "CreateDevice"},
        {[](HeadlessPlatform& p) { p.Input().bFailSetDataFormat = true; }, "SetDataFormat"},
        {[](HeadlessPlatform& p) { p.Input().bFailSetCooperativeLevel = true; }, "SetCooperativeLevel"},
        {[](HeadlessPlatform& p) { p.Sound().nInitializeResult = E_FAIL; }, "m_pMusicManager->Initialize"},
    };
    SetTimeScale(0.0);
    for (const Case& c : cases) {
        // Each case gets a new platform, so one failure is tested at a time. The platform is
        // declared before the application, which refers to it and is destroyed first.
        HeadlessPlatform platform;
        c.fnBreak(platform);
        GameApp app(platform);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(Succeeded(platform.CreateWindowAndDevice(app))) << c.szCall;
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.szCall), std::string::npos) << c.szCall;
        // The frame shows that the game can run without the part that failed, not merely start.
        EXPECT_TRUE(Succeeded(platform.Frame(app)));
        platform.CloseWindow(app);
    }
    SetTimeScale(1.0);
}

TEST(GameAppStart, AMissingSoundIsSilentButTheWordStillWorks)
{
    HeadlessPlatform platform;
    // Here the sound system itself starts and just the resource is missing, unlike the failed
    // Initialize in the test above.
    platform.Sound().bResourceMissing = true;
    SetTimeScale(0.0);
    {
        GameApp app(platform);
        ASSERT_TRUE(Succeeded(platform.CreateWindowAndDevice(app)));
        EXPECT_FALSE(app.m_pBounce);
        for (char c : std::string("zegulkaz")) {
            // The key is held down through one frame, in which the game reads it, and released
            // before the next letter. The eight letters thus take eight frames.
            platform.Input().Press(ScanCodeOfLetter(c));
            platform.Frame(app);
            platform.Input().Release(ScanCodeOfLetter(c));
        }
        EXPECT_EQ(app.m_bFreeCamera, 1);
        EXPECT_EQ(platform.Sound().nPlays, 0);
        platform.CloseWindow(app);
    }
    SetTimeScale(1.0);
}

TEST(GameAppSettings, LoadedAtConstruction)
{
    struct Case {
        const char* szName;
        // The function fills the store before the application is constructed, as the constructor
        // is what reads the sizes.
        void (*fnStore)(MemorySettingsStore&);
        int32_t nWidth;
        int32_t nHeight;
    };
    const Case cases[] = {
        {"nothing stored", [](MemorySettingsStore&) {}, 500, 375},
        {"both stored",
         [](MemorySettingsStore& s) {
             s.PutDword(kKey, "Width", 640);
             s.PutDword(kKey, "Height", 480);
         },
         640, 480},
        {"4-byte string read as 4 bytes",
         [](MemorySettingsStore& s) {
             // The length decides and not the type: four bytes are taken as a little-endian
             // number. The characters are 0x36, 0x34, 0x30 and 0, which give 0x00303436 and not
             // 640.
             s.Put(kKey, "Width", kValueString, {'6', '4', '0', 0});
         },
         0x00303436, 375},
        {"4-byte binary",
         [](MemorySettingsStore& s) {
             // The low byte comes first, so 0x20, 0x03 is 0x0320, which is 800.
             s.Put(kKey, "Height", kValueBinary, {0x20, 0x03, 0, 0});
         },
         500, 800},
        {"longer value ignored",
         [](MemorySettingsStore& s) {
             // Six bytes do not fit a 4-byte number, so the default width stays.
             s.Put(kKey, "Width", kValueBinary, {1, 2, 3, 4, 5, 6});
         },
         500, 375},
        {"key cannot be opened",
         [](MemorySettingsStore& s) {
             // The width is stored before the key is made to fail, so the default of 500 shows
             // that a value which is there could not be reached.
             s.PutDword(kKey, "Width", 640);
             s.SetFailCreateKey(true);
         },
         500, 375},
    };
    for (const Case& c : cases) {
        HeadlessPlatform platform;
        c.fnStore(platform.Settings());
        GameApp app(platform);
        EXPECT_EQ(app.GetCreationWidth(), c.nWidth) << c.szName;
        EXPECT_EQ(app.GetCreationHeight(), c.nHeight) << c.szName;
    }
}

TEST(GameAppSettings, ClosingTheWindowSavesTheClientSizeOnce)
{
    GameDriver game;
    // The new size differs from the default 500 by 375, so the values saved at closing must come
    // from the window as it was last sized.
    game.Platform().ResetDevice(game.App(), 1024, 700);
    game.Platform().CloseWindow(game.App());
    // Start-up makes three calls, the reset drops and sets up the device state, and closing drops
    // it, frees the objects and shuts down: 3 + 2 + 3 = 8, the number checked again at the end.
    EXPECT_EQ(game.Platform().Slots(),
              (std::vector<int32_t>{kCallInitApp, kCallLoadDeviceObjects, kCallSetUpDeviceState,
                                    kCallDropDeviceState, kCallSetUpDeviceState, kCallDropDeviceState,
                                    kCallFreeDeviceObjects, kCallShutDownApp}));
    EXPECT_EQ(StoredDword(game.Platform().Settings(), "Width"), 1024u);
    EXPECT_EQ(StoredDword(game.Platform().Settings(), "Height"), 700u);
    EXPECT_EQ(game.Input().nLiveDevices, 0);
    EXPECT_EQ(game.Input().nLiveSystems, 0);
    EXPECT_EQ(game.Platform().Sound().nLiveManagers, 0);
    EXPECT_EQ(game.Platform().Sound().nLiveSegments, 0);

    // A second shutdown, from a message that arrives while the window goes away, does nothing.
    const int32_t nKeys = game.Platform().Settings().GetCreateKeyCalls();
    game.App().ShutDownApp();
    game.Platform().CloseWindow(game.App());
    EXPECT_EQ(game.Platform().Settings().GetCreateKeyCalls(), nKeys);
    EXPECT_EQ(game.Platform().Slots().size(), 8u);
}
