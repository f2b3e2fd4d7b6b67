// The framework on a real window: slot order at start, per frame, on resize and at close; the
// failures that end creation; the loop's cost while the picture stands still.
// Runs on the X display when there is one (xvfb-run), else on SDL's offscreen driver.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/FrameWake.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/gl/GlDevice.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WindowManagerCheck.h"

namespace {

// Makes sure some video driver opens: the X display if there is one, else the offscreen driver.
bool VideoAvailable(std::string* pWhy)
{
    // Either variable is a choice already made and is left alone. The setting lasts for the rest
    // of the process, so windows the tests open later use the same driver as this probe.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    // SDL counts the users of a subsystem, so this start and the quit below balance, and video
    // stays up if something else was already using it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *pWhy = SDL_GetError();
        return false;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

// An application that notes each slot the platform calls, in order, and lets a test act inside the
// frame through onFrame and onDraw. Setting nFailSlot makes one slot report failure. The platform
// is held by reference, so the tests declare it before the application and it is destroyed after
// it.
class RecordingApp : public Application {
public:
    explicit RecordingApp(SdlPlatform& platform) : Application(platform), m_SdlPlatform(platform)
    {
        m_szWindowTitle = "Dorim";
        // DrawFrame clears depth as well as colour, so the device needs a depth buffer.
        m_bUseDepthBuffer = true;
    }

    std::vector<int> aSlots;
    int nFrames = 0;
    // Slot numbers start at 0, so -1 matches none and every slot reports its own status.
    int nFailSlot = -1;  // this slot reports failure
    bool bDeviceAtInit = false;
    // Called inside UpdateFrame with nFrames already counted up, so the first call sees 1, and
    // before the slot is noted in aSlots.
    std::function<void(RecordingApp&)> onFrame;
    std::function<void()> onDraw;  // before the frame is recorded
    bool bAnimating = true;
    std::function<int32_t()> untilChange;  // MillisecondsUntilChange; none: -1
    // Atomic because the worker thread of the wake test stores a new colour while the loop's
    // thread reads it for drawing.
    std::atomic<uint32_t> nClearColour{0xFF203040};

    // The slots from 2 on, in the order called (0 and 1 come with every new device).
    std::vector<int> Lifecycle() const
    {
        std::vector<int> aOut;
        for (const int n : aSlots) {
            // Slots 0 and 1 are left out so that the expected lists need not follow how often a
            // device was tried or the mode adjusted.
            if (n >= kCallInitApp) {
                aOut.push_back(n);
            }
        }
        return aOut;
    }
    SdlPlatform& Sdl() { return m_SdlPlatform; }

    Status AdjustWindowForMode(bool bWindowed) override
    {
        // The framework's own work runs first, as an argument of Record, so the slot is noted once
        // that work is done. The same holds for AcceptDevice.
        return Record(kCallAdjustWindowForMode, Application::AdjustWindowForMode(bWindowed));
    }
    Status AcceptDevice(const DeviceCaps& caps, uint32_t nBehaviour, uint32_t nFormat) override
    {
        EXPECT_GE(caps.nMaxTextureWidth, 1024u);
        return Record(kCallAcceptDevice, Application::AcceptDevice(caps, nBehaviour, nFormat));
    }
    // Sends itself one paint while m_bPaintLoading is set, which HandleMessage answers with the
    // loading notice. The flag is cleared straight after, so the notice is counted only if
    // SendPaint delivers the message before it returns.
    Status InitApp() override
    {
        bDeviceAtInit = GetDevice() != nullptr;
        m_bPaintLoading = true;
        GetPlatform().SendPaint(*this);
        m_bPaintLoading = false;
        return Record(kCallInitApp, S_OK);
    }
    Status LoadDeviceObjects() override { return Record(kCallLoadDeviceObjects, S_OK); }
    Status SetUpDeviceState() override { return Record(kCallSetUpDeviceState, S_OK); }
    Status UpdateFrame() override
    {
        ++nFrames;
        if (onFrame) {
            // What the hook makes the platform do at once, such as ChangeDisplay, lands in aSlots
            // ahead of this frame's own UpdateFrame entry.
            onFrame(*this);
        }
        return Record(kCallUpdateFrame, S_OK);
    }
    Status DrawFrame() override
    {
        Device* pDevice = GetDevice();
        // An ASSERT cannot be used in a function that returns a value, so the null case is
        // reported here and then stepped round below.
        EXPECT_NE(pDevice, nullptr);
        if (pDevice != nullptr) {
            if (onDraw) {
                // Runs before the colour is loaded, so a colour the hook stores is drawn in this
                // same frame.
                onDraw();
            }
            // The colour is the whole picture: as long as it stays the same, each frame records
            // the same commands, which is what the still-picture tests rely on.
            pDevice->Clear(kClearTarget | kClearDepth, nClearColour.load(), 1.0f, 0);
            pDevice->BeginScene();
            pDevice->EndScene();
        }
        return Record(kCallDrawFrame, S_OK);
    }
    Status DropDeviceState() override { return Record(kCallDropDeviceState, S_OK); }
    Status FreeDeviceObjects() override { return Record(kCallFreeDeviceObjects, S_OK); }
    Status ShutDownApp() override { return Record(kCallShutDownApp, S_OK); }
    bool IsAnimating() const override { return bAnimating; }
    int32_t MillisecondsUntilChange() const override { return untilChange ? untilChange() : -1; }
    // Whether the display was up each time the platform asked for the files to read ahead.
    mutable std::vector<bool> aVideoUpAtReadAhead;
    std::vector<std::string> PicturesToReadAhead() const override
    {
        // Notes the moment of the question and names no files; aVideoUpAtReadAhead is mutable
        // because these questions are const methods.
        aVideoUpAtReadAhead.push_back(SDL_WasInit(SDL_INIT_VIDEO) != 0);
        return {};
    }
    std::vector<FontDescription> FontsToReadAhead() const override
    {
        aVideoUpAtReadAhead.push_back(SDL_WasInit(SDL_INIT_VIDEO) != 0);
        return {};
    }
    intptr_t HandleMessage(const WindowMessage& message) override
    {
        // Comes before all other handling, so whichever message arrives next closes the window.
        // The flag stays set, so later messages call CloseWindow again, which by then has nothing
        // left to close.
        if (bQuitRequested) {
            GetPlatform().CloseWindow(*this);
            return 0;
        }
        if (message.type == MessageType::Paint && m_bPaintLoading) {
            ++nNotices;
            // The message still goes on to the framework's handler afterwards; the notice does not
            // replace it.
            GetPlatform().DrawWindowNotice("Loading... Please wait");
        }
        return Application::HandleMessage(message);
    }
    int nNotices = 0;
    bool bQuitRequested = false;  // closes the window at the next message, as the game's "Exit" does

private:
    // Notes the slot even when it is the one told to fail, so a failing slot appears in the
    // expected lists as well.
    Status Record(int nSlot, Status hr)
    {
        aSlots.push_back(nSlot);
        return nSlot == nFailSlot ? E_FAIL : hr;
    }
    SdlPlatform& m_SdlPlatform;
    bool m_bPaintLoading = false;
};

// SDL copies the event into its queue and allows this from any thread, so the local variable is
// enough and the worker and watchdog threads may call it too.
void PushQuit()
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

class SdlPlatformTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string sWhy;
        if (!VideoAvailable(&sWhy)) {
            // The skip leaves SetUp before m_sDir is filled, and TearDown then finds it empty and
            // removes nothing.
            GTEST_SKIP() << "no video driver can be opened: " << sWhy;
        }
        // A writable array, because mkdtemp puts the name it chose in place of the X characters. A
        // directory for each test keeps the settings file of one from reaching another.
        char szTemplate[] = "/tmp/dorim-platform-XXXXXX";
        m_sDir = ::mkdtemp(szTemplate);
    }
    void TearDown() override
    {
        if (!m_sDir.empty()) {
            std::system(("rm -rf '" + m_sDir + "'").c_str());
        }
    }
    std::string SettingsPath() const { return m_sDir + "/registry.reg"; }
    std::string m_sDir;
};

// Builds the slot list of a whole run: the start, then UpdateFrame and DrawFrame for each frame,
// then the end. Expected({2, 3, 4}, 2, {7, 8, 9}) gives 2 3 4 5 6 5 6 7 8 9.
std::vector<int> Expected(std::initializer_list<int> aStart, int nFramePairs, std::initializer_list<int> aEnd)
{
    std::vector<int> aOut(aStart);
    for (int i = 0; i < nFramePairs; ++i) {
        aOut.push_back(kCallUpdateFrame);
        aOut.push_back(kCallDrawFrame);
    }
    aOut.insert(aOut.end(), aEnd);
    return aOut;
}

}  // namespace

TEST_F(SdlPlatformTest, SlotsRunInOrderFromStartToCloseAndASecondCloseDoesNothing)
{
    SdlPlatform platform(SettingsPath());
    platform.SetMessageBoxes(false);
    RecordingApp app(platform);
    app.onFrame = [](RecordingApp& a) {
        // The quit is only queued here, so frame 5 is still drawn and the run has five complete
        // pairs.
        if (a.nFrames == 5) {
            PushQuit();
        }
    };
    ASSERT_EQ(app.Create(), S_OK);
    EXPECT_TRUE(app.bDeviceAtInit == false);  // the game gets its device after InitApp
    // One notice for the paint sent in InitApp; a paint that arrived with the flag down would not
    // count.
    EXPECT_EQ(app.nNotices, 1);
    ASSERT_NE(platform.GetWindow(), nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(platform.GetWindow()), "Dorim");
    EXPECT_EQ(app.GetBackBufferWidth(), app.GetClientWidth());
    EXPECT_GT(app.GetClientWidth(), 0);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.Lifecycle(), Expected({kCallInitApp, kCallLoadDeviceObjects, kCallSetUpDeviceState}, 5,
                                        {kCallDropDeviceState, kCallFreeDeviceObjects, kCallShutDownApp}));
    // AcceptDevice before InitApp, AdjustWindowForMode before the first device.
    ASSERT_GE(app.aSlots.size(), 4u);
    // Written as numbers: AcceptDevice is 1 and AdjustWindowForMode is 0. Both come before
    // InitApp, which is why the slots are looked up in aSlots and not in Lifecycle.
    EXPECT_EQ(app.aSlots[0], 1);
    EXPECT_EQ(app.aSlots[2], 0);
    // Run closes the window on its way out and the device goes with it, so pointers to either
    // taken earlier are no longer valid after it returns.
    EXPECT_EQ(platform.GetWindow(), nullptr);
    EXPECT_EQ(app.GetDevice(), nullptr);
    const size_t nCalls = app.aSlots.size();
    platform.CloseWindow(app);
    EXPECT_EQ(app.aSlots.size(), nCalls);
}

TEST_F(SdlPlatformTest, AQuitDecidedInAFrameClosesWithoutAnyInputEvent)
{
    SdlPlatform platform(SettingsPath());
    platform.SetMessageBoxes(false);
    RecordingApp app(platform);
    // Setting the flag queues nothing. The close has to come from a message the loop sends of its
    // own accord after the frame, and exactly three frames shows that it does so before the
    // fourth.
    app.onFrame = [](RecordingApp& a) {
        if (a.nFrames == 3) {
            a.bQuitRequested = true;
        } else if (a.nFrames == 300) {
            PushQuit();  // keeps a broken loop from hanging the test
        }
    };
    ASSERT_EQ(app.Create(), S_OK);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.nFrames, 3);
}

TEST_F(SdlPlatformTest, WindowOpensWithItsClientAreaAtItsPlace)
{
    SdlPlatform platform(SettingsPath());
    platform.SetMessageBoxes(false);
    RecordingApp app(platform);
    ASSERT_EQ(app.Create(), S_OK);
    int nTop = 0, nLeft = 0, nBottom = 0, nRight = 0;
    int nWidth = 0, nHeight = 0;
    SDL_GetWindowSize(platform.GetWindow(), &nWidth, &nHeight);
    // The call returns 0 on success, but a display without a window manager may fail it or give
    // four zeros, and then the bare client size is checked. With borders the outer size is fixed:
    // 4 at each side, 30 on top and 4 below would leave 808 - 8 = 800 by 614 - 34 = 580.
    if (SDL_GetWindowBordersSize(platform.GetWindow(), &nTop, &nLeft, &nBottom, &nRight) == 0 &&
        (nTop | nLeft | nBottom | nRight) != 0) {
        EXPECT_EQ(nWidth + nLeft + nRight, 808);
        EXPECT_EQ(nHeight + nTop + nBottom, 614);
    } else {
        EXPECT_EQ(nWidth, 800);
        EXPECT_EQ(nHeight, 580);
    }
    EXPECT_EQ(app.GetClientWidth(), nWidth);
    EXPECT_EQ(app.GetClientHeight(), nHeight);
    EXPECT_NE(SDL_GetWindowFlags(platform.GetWindow()) & SDL_WINDOW_RESIZABLE, 0u);
    // Run is not called in this test, so the window is closed by hand.
    platform.CloseWindow(app);
}

TEST_F(SdlPlatformTest, ResizeIsADeviceResetAndTheGameGoesOn)
{
    SdlPlatform platform(SettingsPath());
    platform.SetMessageBoxes(false);
    RecordingApp app(platform);
    // The first frame whose UpdateFrame sees the new back buffer width; -1 until then. The size
    // change reaches the loop as an event, so this is a later frame than the one that asked for
    // it.
    int nResetFrame = -1;
    app.onFrame = [&nResetFrame](RecordingApp& a) {
        if (a.nFrames == 3) {
            SDL_SetWindowSize(a.Sdl().GetWindow(), 640, 400);
        }
        if (nResetFrame < 0 && a.GetBackBufferWidth() == 640) {
            nResetFrame = a.nFrames;
        }
        // Quits two frames after the reset was seen, or at frame 200 if it does not come, so that
        // a lost resize fails the test instead of hanging it. A reset seen in frame 5 puts the
        // quit in frame 7.
        if (a.nFrames == (nResetFrame > 0 ? nResetFrame + 2 : 200)) {
            PushQuit();
        }
    };
    ASSERT_EQ(app.Create(), S_OK);
    EXPECT_EQ(app.Run(), 0);
    ASSERT_GT(nResetFrame, 3) << "the resize never reached the game";
    const std::vector<int> aSlots = app.Lifecycle();
    // The reset ran between two frames. Seen in frame 5, it leaves 4 pairs before it and 3 after
    // it: frames 5, 6 and 7.
    const int nBefore = nResetFrame - 1;
    // A resize gives just DropDeviceState and SetUpDeviceState; FreeDeviceObjects and
    // LoadDeviceObjects in this list would mean that the game's objects had been made anew.
    std::vector<int> aExpected = Expected({kCallInitApp, kCallLoadDeviceObjects, kCallSetUpDeviceState},
                                          nBefore, {kCallDropDeviceState, kCallSetUpDeviceState});
    const std::vector<int> aAfter =
        Expected({}, 3, {kCallDropDeviceState, kCallFreeDeviceObjects, kCallShutDownApp});
    aExpected.insert(aExpected.end(), aAfter.begin(), aAfter.end());
    EXPECT_EQ(aSlots, aExpected);
    EXPECT_EQ(app.GetBackBufferHeight(), 400);
    EXPECT_EQ(app.GetClientWidth(), 640);
}

TEST_F(SdlPlatformTest, AltEnterTogglesFullscreenAsADeviceReset)
{
    SdlPlatform platform(SettingsPath());
    platform.SetMessageBoxes(false);
    RecordingApp app(platform);
    int nToggles = 0;
    size_t nSlotsBefore = 0;
    app.onFrame = [&](RecordingApp& a) {
        if (a.nFrames == 3 || a.nFrames == 8) {
            // Built by hand as Alt and Enter. The window's ID makes the event belong to this
            // window, and the modifier tells it from a plain Enter.
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.windowID = SDL_GetWindowID(a.Sdl().GetWindow());
            key.key.keysym.scancode = SDL_SCANCODE_RETURN;
            key.key.keysym.sym = SDLK_RETURN;
            key.key.keysym.mod = KMOD_LALT;
            SDL_PushEvent(&key);
            if (a.nFrames == 3) {
                // Taken at the first toggle only, so the slots of creation stay out of the list
                // checked at the end.
                nSlotsBefore = a.aSlots.size();
            }
            ++nToggles;
        }
        // Looked at three frames after the key was queued, between the two toggles, so the display
        // is fullscreen at this point.
        if (a.nFrames == 6) {
            EXPECT_TRUE(a.Sdl().GetDisplaySettings().bFullscreen);
        }
        if (a.nFrames == 12) {
            PushQuit();
        }
    };
    ASSERT_EQ(app.Create(), S_OK);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(nToggles, 2);
    EXPECT_FALSE(platform.GetDisplaySettings().bFullscreen);
    // Each toggle: the mode adjusted (slot 0), then the device reset (7, 4); the game's objects stay.
    std::vector<int> aAfter(app.aSlots.begin() + static_cast<std::ptrdiff_t>(nSlotsBefore), app.aSlots.end());
    std::vector<int> aResets;
    for (const int n : aAfter) {
        // Leaves out the frames' own slots, 5 and 6, whose number is of no interest here. Slot 3
        // is kept, though none is expected, so that a toggle that loaded the objects again would
        // show.
        if (n == 0 || n == 3 || n == 4 || n == 7 || n == 8) {
            aResets.push_back(n);
        }
    }
    // Read in groups: 0, 7, 4 into fullscreen, 0, 7, 4 back to the window, then 7, 8 from the
    // close.
    EXPECT_EQ(aResets, (std::vector<int>{0, 7, 4, 0, 7, 4, 7, 8}));
}

TEST_F(SdlPlatformTest, ChangeOfDeviceRunsTheDeviceSlotsAgain)
{
    SdlPlatform platform(SettingsPath());
    platform.SetMessageBoxes(false);
    RecordingApp app(platform);
    app.onFrame = [](RecordingApp& a) {
        if (a.nFrames == 2) {
            DisplaySettings settings = a.Sdl().GetDisplaySettings();
            // Flipped and not set to a fixed value, so the request is a real change whichever way
            // the display started.
            settings.bVerticalSync = !settings.bVerticalSync;
            // Runs at once, inside the frame: by the time it returns the old device's objects are
            // freed and the new one's are loaded, so a device pointer fetched before the call must
            // not be used after it.
            EXPECT_EQ(a.Sdl().ChangeDisplay(a, settings), S_OK);
        }
        if (a.nFrames == 4) {
            PushQuit();
        }
    };
    ASSERT_EQ(app.Create(), S_OK);
    EXPECT_EQ(app.Run(), 0);
    // The change runs inside frame 2's UpdateFrame, before that slot is recorded.
    std::vector<int> aExpected = Expected(
        {kCallInitApp, kCallLoadDeviceObjects, kCallSetUpDeviceState}, 1,
        {kCallDropDeviceState, kCallFreeDeviceObjects, kCallLoadDeviceObjects, kCallSetUpDeviceState});
    // Three pairs for frames 2 to 4: frame 2's own two slots come after the change that ran in its
    // hook.
    const std::vector<int> aAfter =
        Expected({}, 3, {kCallDropDeviceState, kCallFreeDeviceObjects, kCallShutDownApp});
    aExpected.insert(aExpected.end(), aAfter.begin(), aAfter.end());
    EXPECT_EQ(app.Lifecycle(), aExpected);
}

TEST_F(SdlPlatformTest, ARequestedDisplayChangeRunsAfterTheFrame)
{
    SdlPlatform platform(SettingsPath());
    platform.SetMessageBoxes(false);
    RecordingApp app(platform);
    app.onFrame = [](RecordingApp& a) {
        if (a.nFrames == 2) {
            DisplaySettings settings = a.Sdl().GetDisplaySettings();
            settings.bVerticalSync = !settings.bVerticalSync;
            // Only notes the wish; unlike ChangeDisplay it leaves the device in place until this
            // frame has been drawn.
            a.Sdl().RequestDisplayChange(settings);
            a.Sdl().RequestDisplayChange(settings);  // asked twice before the loop gets to it: one change
        }
        if (a.nFrames == 4) {
            a.Sdl().RequestDisplayChange(a.Sdl().GetDisplaySettings());  // what is shown: no change
        }
        if (a.nFrames == 6) {
            PushQuit();
        }
    };
    ASSERT_EQ(app.Create(), S_OK);
    // Two requests that each flipped the setting would cancel out, so the comparison with this
    // value after the run also shows that the pair counted once.
    const bool bSyncBefore = platform.GetDisplaySettings().bVerticalSync;
    EXPECT_EQ(app.Run(), 0);
    EXPECT_NE(platform.GetDisplaySettings().bVerticalSync, bSyncBefore);
    // Unlike a change made inside UpdateFrame, the frame ends first (5, 6), then 7, 8, 3, 4.
    std::vector<int> aExpected = Expected({2, 3, 4}, 2, {7, 8, 3, 4});
    // Frames 3 to 6 follow without a further device change, which shows that the request in frame
    // 4 for the settings already shown did nothing.
    const std::vector<int> aAfter = Expected({}, 4, {7, 8, 9});
    aExpected.insert(aExpected.end(), aAfter.begin(), aAfter.end());
    EXPECT_EQ(app.Lifecycle(), aExpected);
}

TEST_F(SdlPlatformTest, TheWindowOpensAtTheStoredSizeOrTheFrameworksOwn)
{
    struct Case {
        int32_t nStoredWidth;
        int32_t nStoredHeight;
        int32_t nWidth;
        int32_t nHeight;
    };
    // Stored size, then the size expected: a usable one is taken as it is, while zero, negative or
    // far too large values fall back to 800 by 580, even when just one of the two is bad.
    const Case cases[] = {
        {640, 480, 640, 480}, {0, 0, 800, 580}, {-640, 480, 800, 580}, {99999, 480, 800, 580}};
    for (const Case& c : cases) {
        SdlPlatform platform(SettingsPath());
        platform.SetMessageBoxes(false);
        // Has to come before Create, which is where the window is opened.
        platform.SetOpeningDisplay(DisplaySettings{}, c.nStoredWidth, c.nStoredHeight);
        RecordingApp app(platform);
        app.onFrame = [](RecordingApp& a) {
            if (a.nFrames == 1) {
                PushQuit();
            }
        };
        ASSERT_EQ(app.Create(), S_OK);
        int nWidth = 0, nHeight = 0;
        SDL_GetWindowSize(platform.GetWindow(), &nWidth, &nHeight);
        // Under a window manager the framework's own size is fitted to its borders instead.
        if (c.nWidth != 800 || !MayReportBorders(platform.GetWindow())) {
            EXPECT_EQ(nWidth, c.nWidth) << c.nStoredWidth << " x " << c.nStoredHeight;
            EXPECT_EQ(nHeight, c.nHeight) << c.nStoredWidth << " x " << c.nStoredHeight;
        }
        EXPECT_EQ(app.Run(), 0);
    }
}

// Place works on plain numbers, so this needs neither a window nor a video driver and runs without
// the fixture.
TEST(SdlWindowPlace, StoredSizesWithinTheUsableArea)
{
    struct Case {
        const char* szName;
        int32_t nWidth, nHeight;
        SDL_Rect usable;
        WindowPlace expected;
    };
    const SDL_Rect screen{0, 0, 1024, 768};
    // Fields are left, top, width, height and whether the framework's own size was used. A window
    // that fits is pushed in from 100, 60 just as far as needed: 1000 by 740 on 1024 by 768 gives
    // 24, 28. One that is too large is cut first: below the panel 760 becomes 736 and the top is
    // 32. On the second screen the left edge moves from 100 to 1024 and the top stays at 60.
    const Case cases[] = {
        {"nothing stored", 0, 0, screen, {100, 60, 800, 580, true}},
        {"negative", -1, 480, screen, {100, 60, 800, 580, true}},
        {"too small to play in", 40, 30, screen, {100, 60, 800, 580, true}},
        {"beyond any screen", 70000, 480, screen, {100, 60, 800, 580, true}},
        {"fits at the framework's place", 640, 480, screen, {100, 60, 640, 480, false}},
        {"moved in to fit", 1000, 740, screen, {24, 28, 1000, 740, false}},
        {"larger than the screen", 2000, 1500, screen, {0, 0, 1024, 768, false}},
        {"below a panel at the top", 640, 760, SDL_Rect{0, 32, 1024, 736}, {100, 32, 640, 736, false}},
        {"on a second screen's usable area",
         640,
         480,
         SDL_Rect{1024, 0, 800, 600},
         {1024, 60, 640, 480, false}},
        {"no usable area known", 640, 480, SDL_Rect{0, 0, 0, 0}, {100, 60, 800, 580, true}},
    };
    for (const Case& c : cases) {
        const WindowPlace place = SdlWindow::Place(c.nWidth, c.nHeight, c.usable);
        EXPECT_EQ(place.nLeft, c.expected.nLeft) << c.szName;
        EXPECT_EQ(place.nTop, c.expected.nTop) << c.szName;
        EXPECT_EQ(place.nWidth, c.expected.nWidth) << c.szName;
        EXPECT_EQ(place.nHeight, c.expected.nHeight) << c.szName;
        EXPECT_EQ(place.bFrameworkSize, c.expected.bFrameworkSize) << c.szName;
    }
}

TEST_F(SdlPlatformTest, FailingSlotsEndCreationOrCloseTheWindow)
{
    // From LoadDeviceObjects on, a slot that fails is still followed by its own clean-up, so
    // FreeDeviceObjects and DropDeviceState have to cope with work half done. A failed InitApp is
    // followed by nothing, not even ShutDownApp. A failure within a frame comes after creation has
    // succeeded, so Create returns S_OK and the window closes from inside Run.
    const struct {
        int nFailSlot;
        Status hrCreate;
        std::vector<int> aSlots;
        const char* szReported;
    } aCases[] = {
        {kCallInitApp, E_FAIL, {kCallInitApp}, "Starting the game"},
        {kCallLoadDeviceObjects,
         E_FAIL,
         {kCallInitApp, kCallLoadDeviceObjects, kCallFreeDeviceObjects, kCallShutDownApp},
         "Loading the game's device objects"},
        {kCallSetUpDeviceState,
         E_FAIL,
         {kCallInitApp, kCallLoadDeviceObjects, kCallSetUpDeviceState, kCallDropDeviceState,
          kCallFreeDeviceObjects, kCallShutDownApp},
         "Setting up the 3D device"},
        {kCallUpdateFrame,
         S_OK,
         {kCallInitApp, kCallLoadDeviceObjects, kCallSetUpDeviceState, kCallUpdateFrame, kCallDropDeviceState,
          kCallFreeDeviceObjects, kCallShutDownApp},
         nullptr},
        {kCallDrawFrame,
         S_OK,
         {kCallInitApp, kCallLoadDeviceObjects, kCallSetUpDeviceState, kCallUpdateFrame, kCallDrawFrame,
          kCallDropDeviceState, kCallFreeDeviceObjects, kCallShutDownApp},
         nullptr},
    };
    for (const auto& c : aCases) {
        SdlPlatform platform(SettingsPath());
        platform.SetMessageBoxes(false);
        RecordingApp app(platform);
        app.nFailSlot = c.nFailSlot;
        // Googletest allows one capture of stderr at a time, so each round has to collect its own
        // before the next begins.
        testing::internal::CaptureStderr();
        const Status hr = app.Create();
        if (Succeeded(hr)) {
            // Run returns 0 even when a frame slot failed; the early end shows in the slot list
            // and not in the result.
            EXPECT_EQ(app.Run(), 0);
        }
        const std::string sErr = testing::internal::GetCapturedStderr();
        EXPECT_EQ(hr, c.hrCreate) << "slot " << c.nFailSlot;
        EXPECT_EQ(app.Lifecycle(), c.aSlots) << "slot " << c.nFailSlot;
        if (c.szReported != nullptr) {
            EXPECT_NE(sErr.find(c.szReported), std::string::npos) << sErr;
        }
        // Holds for both kinds of failure: neither a creation that broke off nor a failed frame
        // leaves a window behind.
        EXPECT_EQ(platform.GetWindow(), nullptr);
    }
}

// In a fresh process: this one holds its video subsystem open for the leak checker.
TEST(SdlPlatformNoDisplay, CreationFailsWithALineOnStderr)
{
    // In this style the child starts the test program anew and runs this test up to the statement,
    // so it begins without the video state and threads of the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* szOld = std::getenv("SDL_VIDEODRIVER");
    // Copied before the variable is changed, since setenv may invalidate the text getenv returned.
    // After that szOld serves only to tell whether the variable was set.
    const std::string sOld = szOld ? szOld : "";
    ::setenv("SDL_VIDEODRIVER", "dorim-no-such-driver", 1);
    // Exit code 3 means that Create failed and no slot was called; 4 means anything else. Using
    // _exit ends the child at once, without running exit handlers or destructors. The text "no
    // display" has to appear on the child's stderr.
    EXPECT_EXIT(
        {
            SdlPlatform platform("/nonexistent/registry.reg");
            RecordingApp app(platform);
            const bool bFailed = Failed(app.Create());
            ::_exit(bFailed && app.aSlots.empty() ? 3 : 4);
        },
        testing::ExitedWithCode(3), "no display");
    // Restores the parent's environment for the tests after this one; a variable that was not set
    // is removed and not left empty.
    szOld ? ::setenv("SDL_VIDEODRIVER", sOld.c_str(), 1) : ::unsetenv("SDL_VIDEODRIVER");
}

TEST(SdlPlatformNoDisplay, NoDisplayAtAllFailsInsteadOfRunningWithoutAWindow)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The environment is cleared in the child alone, so the parent's other tests keep their
    // display. Without these variables nothing asks for the offscreen driver, and creation has to
    // fail instead of carrying on unseen.
    EXPECT_EXIT(
        {
            while (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
                // Video is counted, so one quit is not enough if it was started several times; the
                // loop goes on until SDL reports it down.
                SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the suite keeps video open; start afresh
            }
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::unsetenv("SDL_VIDEODRIVER");
            SdlPlatform platform("/nonexistent/registry.reg");
            RecordingApp app(platform);
            const bool bFailed = Failed(app.Create());
            ::_exit(bFailed && app.aSlots.empty() ? 3 : 4);
        },
        testing::ExitedWithCode(3), "no display");
}

// Starting the display may fork (on X without a user message bus, the bus library runs its launcher),
// and a child forked while other threads allocate can wait for ever on a lock one of them held at
// the fork: the read-aheads' threads start only once the display is up. In a fresh process, whose
// video is not started yet.
TEST_F(SdlPlatformTest, TheReadAheadsStartOnlyOnceTheDisplayIsUp)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports 3 only if the platform asked exactly twice, once for pictures and once for
    // fonts, and video was up both times. The count is needed because an empty list would pass the
    // search for a false. The empty pattern accepts whatever is on stderr.
    EXPECT_EXIT(
        {
            while (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
                SDL_QuitSubSystem(SDL_INIT_VIDEO);
            }
            SdlPlatform platform(SettingsPath());
            platform.SetMessageBoxes(false);
            RecordingApp app(platform);
            const bool bCreated = app.Create() == S_OK;
            platform.CloseWindow(app);
            const std::vector<bool>& aUp = app.aVideoUpAtReadAhead;
            const bool bAllUp = std::find(aUp.begin(), aUp.end(), false) == aUp.end();
            ::_exit(bCreated && aUp.size() == 2 && bAllUp ? 3 : 4);
        },
        testing::ExitedWithCode(3), "");
}

// A game waiting for the player shows the same picture frame after frame: the loop must sleep.
TEST_F(SdlPlatformTest, StillPictureCostsAlmostNoProcessorTime)
{
    // Lets a longer measurement be asked for from outside; two seconds is the default.
    const char* szSeconds = std::getenv("DORIM_IDLE_SECONDS");
    const double fSeconds = szSeconds ? std::atof(szSeconds) : 2.0;
    SdlPlatform platform(SettingsPath());
    platform.SetMessageBoxes(false);
    RecordingApp app(platform);
    ASSERT_EQ(app.Create(), S_OK);
    GlDevice* pDevice = platform.GetGlDevice();
    ASSERT_NE(pDevice, nullptr);
    using Clock = std::chrono::steady_clock;
    // User and system time of the whole process, so work moved to another thread would count as
    // well.
    const auto ProcessorSeconds = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    double fStartCpu = 0.0;
    Clock::time_point start;
    uint64_t nRenderedAtStart = 0;
    app.onFrame = [&](RecordingApp& a) {
        if (a.nFrames == 10) {  // the first frames render; from here the picture stands still
            fStartCpu = ProcessorSeconds();
            start = Clock::now();
            nRenderedAtStart = pDevice->GetFramesRendered();
        }
        // Frames are the only place to look at the clock here, so this also depends on the loop
        // still running frames while the picture stands still.
        if (a.nFrames > 10 && Clock::now() - start >= std::chrono::duration<double>(fSeconds)) {
            PushQuit();
        }
    };
    testing::internal::CaptureStderr();
    uint64_t nRendered = 0;
    double fCpu = 0.0, fWall = 0.0;
    int nFrames = 0;
    // Wraps the hook set above. The capture copies the old hook before the assignment replaces it,
    // so first calls that copy and not this lambda again.
    app.onFrame = [&, first = app.onFrame](RecordingApp& a) {
        first(a);
        // Taken anew in each frame, because the device is gone once Run returns; the values of the
        // last frame are the ones judged.
        if (a.nFrames > 10) {
            fCpu = ProcessorSeconds() - fStartCpu;
            fWall = std::chrono::duration<double>(Clock::now() - start).count();
            nRendered = pDevice->GetFramesRendered() - nRenderedAtStart;
            nFrames = a.nFrames - 10;
        }
    };
    EXPECT_EQ(app.Run(), 0);
    testing::internal::GetCapturedStderr();
    // For instance 120 frames in 2.0 seconds give 60 a second, in the middle of the range allowed
    // below.
    const double fRate = nFrames / fWall;
    std::printf("still picture: %.1f s, %d frames (%.1f a second), %llu rendered, %.2f%% of a core\n", fWall,
                nFrames, fRate, static_cast<unsigned long long>(nRendered), 100.0 * fCpu / fWall);
    // With 120 frames at most 12 may have been rendered; the others ran the slots without the
    // picture being rendered again.
    EXPECT_LE(nRendered, static_cast<uint64_t>(nFrames / 10));  // only when another window exposed it
    EXPECT_GT(fRate, 20.0);                                     // still ticking with the display
    EXPECT_LT(fRate, 250.0);                                    // but paced, not spinning
    // Less than 5 percent of one core: over two seconds that is 0.1 seconds of processor time.
    EXPECT_LT(fCpu / fWall, 0.05);
}

// An application that moves only through its threads: the loop sleeps while the picture stands
// still, and a thread's change, followed by its wake, is drawn and presented within a refresh.
TEST_F(SdlPlatformTest, StillLoopSleepsAndAThreadsWakeShowsItsChangeWithinARefresh)
{
    SdlPlatform platform(SettingsPath());
    platform.SetMessageBoxes(false);
    RecordingApp app(platform);
    // Tells the platform that nothing moves by itself, which is what allows the loop to sleep and
    // not tick with the display.
    app.bAnimating = false;
    ASSERT_EQ(app.Create(), S_OK);
    GlDevice* pDevice = platform.GetGlDevice();
    ASSERT_NE(pDevice, nullptr);
    using Clock = std::chrono::steady_clock;
    // Six changes, each after 400 ms of stillness, and one more such stretch before the quit make
    // 7 * 0.4 = 2.8 seconds. The limit on still frames at the end is 10 a second of that, 28,
    // where ticking at 60 a second would give 168.
    constexpr int kChanges = 6;
    constexpr auto kStill = std::chrono::milliseconds(400);
    std::atomic<int64_t> nChangedAt{0};  // steady-clock ticks of the last change
    std::vector<double> aLatencyMs;
    int nFramesWhileStill = 0;
    // Starts as the colour of the first frame, so that opening the window is not taken for a
    // change.
    uint32_t nLastDrawn = app.nClearColour.load();
    const uint64_t nRenderedBefore = pDevice->GetFramesRendered();
    uint64_t nRendered = 0;  // the device goes with the window: read while the loop runs
    std::thread worker;
    app.onFrame = [&](RecordingApp& a) {
        nRendered = pDevice->GetFramesRendered() - nRenderedBefore;
        if (a.nFrames == 1) {  // the loop may sleep from the third frame on: nothing else would wake it
            worker = std::thread([&] {
                for (int i = 1; i <= kChanges; ++i) {
                    std::this_thread::sleep_for(kStill);
                    // The order of the three steps matters: the time is stored before the colour,
                    // so whoever sees the new colour finds its time too, and the wake comes last,
                    // so the loop does not wake to the old colour and go back to sleep.
                    nChangedAt.store(Clock::now().time_since_epoch().count());
                    a.nClearColour.store(0xFF203040u + static_cast<uint32_t>(i));
                    WakeFrameLoop();
                }
                std::this_thread::sleep_for(kStill);
                // Queued from the worker because the loop is asleep by then and no frame would run
                // to do it.
                PushQuit();
            });
        }
    };
    app.onDraw = [&] {
        const uint32_t nColour = app.nClearColour.load();
        // The first frame that draws a new colour ends the measurement; the frames after it draw
        // the same colour and count as still.
        if (nColour != nLastDrawn) {
            nLastDrawn = nColour;
            const Clock::time_point changed{Clock::duration(nChangedAt.load())};
            aLatencyMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - changed).count());
        } else if (app.nFrames > 1) {
            ++nFramesWhileStill;
        }
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.Run(), 0);
    testing::internal::GetCapturedStderr();
    // The thread uses this function's local variables and must be joined before any of the ASSERT
    // lines below can leave the function. It is not joinable if no frame ran.
    if (worker.joinable()) {
        worker.join();
    }
    // Fewer would mean that a change was missed or that two were drawn as one; the index into the
    // sorted list below also relies on there being six.
    ASSERT_EQ(aLatencyMs.size(), static_cast<size_t>(kChanges));
    std::sort(aLatencyMs.begin(), aLatencyMs.end());
    std::printf("wake to drawn frame: median %.2f ms, longest %.2f ms; %d still frames in %.1f s\n",
                aLatencyMs[kChanges / 2], aLatencyMs.back(), nFramesWhileStill,
                (kChanges + 1) * std::chrono::duration<double>(kStill).count());
    const double fRefreshMs =
        std::chrono::duration<double, std::milli>(platform.GetPacer().GetPeriod()).count();
    // The slowest of the six is judged, not the median: at 60 Hz it has to be drawn within about
    // 16.7 ms.
    EXPECT_LE(aLatencyMs.back(), fRefreshMs);
    EXPECT_GE(nRendered, static_cast<uint64_t>(kChanges));
    // Ticking with the display would give 60 a second; asleep, two frames after each change remain.
    EXPECT_LT(nFramesWhileStill, static_cast<int>(10 * (kChanges + 1) * 0.4));
}

// A change the application makes on its own at a time it names (a timed text running out): the
// loop sleeps until then instead of running frames, and the change is on the screen within a
// refresh of its time.
TEST_F(SdlPlatformTest, StillLoopSleepsUntilTheApplicationsTimedChange)
{
    SdlPlatform platform(SettingsPath());
    platform.SetMessageBoxes(false);
    RecordingApp app(platform);
    app.bAnimating = false;
    ASSERT_EQ(app.Create(), S_OK);
    using Clock = std::chrono::steady_clock;
    constexpr auto kWait = std::chrono::milliseconds(600);
    constexpr uint32_t kChanged = 0xFF405060u;
    // The largest time stands for "not set yet"; the first frame replaces it with a moment 600 ms
    // ahead.
    Clock::time_point changeAt = Clock::time_point::max();
    Clock::time_point drawnAt{};
    int nFramesWaiting = 0;
    const auto leftMs = [&] {
        // Rounded up, so that with 0.4 ms to go the answer is 1 and not 0; rounding down would let
        // the loop stop waiting before the change is due.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(changeAt - Clock::now()).count();
        return static_cast<int32_t>(left);
    };
    // The check for the unset time comes first, which keeps leftMs from squeezing an enormous span
    // into 32 bits. Once the time has passed the answer is -1, no further change expected, and the
    // change itself is then made in onDraw.
    app.untilChange = [&]() -> int32_t {
        return changeAt != Clock::time_point::max() && leftMs() > 0 ? leftMs() : -1;
    };
    app.onFrame = [&](RecordingApp& a) {
        if (a.nFrames == 1) {
            changeAt = Clock::now() + kWait;
        } else if (drawnAt == Clock::time_point{} && Clock::now() < changeAt) {
            ++nFramesWaiting;
        }
    };
    app.onDraw = [&] {
        // The first draw at or after the time makes the change. The test on drawnAt keeps later
        // draws from moving the moment recorded or queueing a second quit.
        if (Clock::now() >= changeAt && drawnAt == Clock::time_point{}) {
            app.nClearColour.store(kChanged);
            drawnAt = Clock::now();
            PushQuit();
        }
    };
    // A loop that sleeps past the time would otherwise never wake: a quit ends it a while later.
    std::atomic<bool> bEnded{false};
    std::thread watchdog([&] {
        // Gives up after 5 * 600 ms = 3 seconds. Short sleeps let the thread notice within about
        // 10 ms that the run has ended.
        const auto giveUp = Clock::now() + kWait * 5;
        while (!bEnded.load() && Clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Looked at again, because the loop above also ends when the run is over, and a quit
        // queued then would be left in the queue after the run.
        if (!bEnded.load()) {
            PushQuit();
        }
    });
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.Run(), 0);
    testing::internal::GetCapturedStderr();
    // Has to come before the join, which would otherwise wait for the whole three seconds.
    bEnded.store(true);
    watchdog.join();
    // Catches the case where the watchdog's quit ended the run; fLateMs would then be worked out
    // from a moment that was not recorded.
    ASSERT_NE(drawnAt, Clock::time_point{}) << "the timed change was never drawn";
    const double fLateMs = std::chrono::duration<double, std::milli>(drawnAt - changeAt).count();
    const double fRefreshMs =
        std::chrono::duration<double, std::milli>(platform.GetPacer().GetPeriod()).count();
    std::printf("timed change drawn %.2f ms after its time; %d frames while waiting %lld ms\n", fLateMs,
                nFramesWaiting, static_cast<long long>(kWait.count()));
    // drawnAt is not earlier than changeAt, so the value is zero or more and only lateness has to
    // be limited.
    EXPECT_LE(fLateMs, fRefreshMs);
    // Ticking with the display would give about 36; asleep, the quiet frames before the sleep and
    // those the window's own events at start ask for.
    EXPECT_LE(nFramesWaiting, 8);
}
