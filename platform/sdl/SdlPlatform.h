#pragma once
// The desktop and browser port: an SDL window with an OpenGL (WebGL 2) device, SDL keyboard and
// mouse, SDL audio sound and the settings file. Split by topic: SdlPlatform.cpp makes and ends the
// window and device, SdlPlatform_Loop.cpp handles the loop's events, frames and device resets,
// SdlPlatform_Run_Posix.cpp / _Web.cpp run the loop,
// SdlPlatform_Display.cpp opens the window and changes the display (windowed, fullscreen, modes),
// SdlPlatform_Notice.cpp shows a notice window in place of the game.
//
// The slots of the application are called as the framework documents them:
//   start      1 AcceptDevice, 2 InitApp, 0 AdjustWindowForMode, 3 LoadDeviceObjects, 4 SetUpDeviceState
//   each frame 5 UpdateFrame, 6 DrawFrame (not while minimised, hidden or paused)
//   resize, Alt+Enter              7, (0,) 4      device reset
//   display change requested      7, 8, (0,) 3, 4 change of device, after the frame
//   close                          7, 8, 9
#include <memory>
#include <vector>

#include "platform/DisplaySettings.h"
#include "platform/Platform.h"
#include "platform/gl/FontReadAhead.h"
#include "platform/gl/ImageReadAhead.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlInputState.h"
#include "platform/sdl/UserSettings.h"

class GlDevice;
class SdlWindow;
union SDL_Event;
struct SDL_Window;

class SdlPlatform : public Platform {
public:
    SdlPlatform();
    // The settings at sSettingsPath instead of the user's own (tests; see OpenUserSettings).
    explicit SdlPlatform(std::string sSettingsPath);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    Status CreateWindowAndDevice(Application& app) override;
    int32_t RunLoop(Application& app) override;
    intptr_t DefaultHandleMessage(Application& app, const WindowMessage& message) override;
    void CloseWindow(Application& app) override;
    void SendPaint(Application& app) override;
    void DrawWindowNotice(const char* szText) override;
    void PauseLoop(bool bPause) override;

    Status CreateInputSystem(std::unique_ptr<InputSystem>* ppInput) override;
    std::unique_ptr<SoundManager> CreateSoundManager() override;
    SettingsStore& GetSettingsStore() override { return *m_pSettings; }
    void SetOpeningDisplay(const DisplaySettings& settings, int32_t nClientWidth,
                           int32_t nClientHeight) override;
    DisplaySettings GetDisplaySettings() const override { return m_Display; }
    std::vector<DisplaySettings> ListDisplayModes() override;
    void RequestDisplayChange(const DisplaySettings& settings) override;
    void AnnounceStatus(const std::string& sText) override;

    // For tests and diagnostics.
    SDL_Window* GetWindow() const;
    GlDevice* GetGlDevice() const { return m_pDevice.get(); }
    const FramePacer& GetPacer() const { return m_Pacer; }
    // Applies new display settings at once: a change of device.
    Status ChangeDisplay(Application& app, const DisplaySettings& settings);
    // Instead of the game: a window of the game's title with szText written in it as the start-up
    // notice is, until the player closes it (its close button, Enter, Esc, Space or a click). False
    // when no window can be made; stderr then says why. Before CreateWindowAndDevice only.
    bool ShowNoticeWindow(const char* szText);
    // Framework failures are reported on stderr and, unless turned off here (tests), in a
    // message box that waits for the player.
    void SetMessageBoxes(bool bShow) { m_bMessageBoxes = bShow; }

private:
    // SdlPlatform.cpp
    // The display and the font system; false (with a line on stderr) when there is no display.
    bool StartDisplay();
    Status CreateDevice(Application& app);
    Status AcceptDevice(Application& app);
    Status SetUpDevice(Application& app);
    void ReleaseDevice(Application& app);
    void StartPacing();
    void UpdateSizes(Application& app);
    void ReportFailure(const char* szWhat, Status hr) const;
    void SetRelativeMouse(bool bOn);
    // After a frame: the mouse the input asked for during it is taken.
    void ApplyMouseCapture();

    // SdlPlatform_Loop.cpp; the loop itself in SdlPlatform_Run_Posix.cpp (the desktop: WaitForEvents,
    // SleepUntilWoken) or SdlPlatform_Run_Web.cpp (the browser: RunAnimationFrame)
    void DispatchEvent(Application& app, const SDL_Event& event);
    void DispatchWindowEvent(Application& app, const SDL_Event& event);
    bool HandleFrameworkKey(Application& app, const SDL_Event& event);
    bool RunFrame(Application& app);
    void ResetDevice(Application& app);
    void WaitForEvents(Application& app);
    void SleepUntilWoken(Application& app);

public:
    // One animation frame of the browser's loop: the events, the frame, and the stop while
    // nothing moves.
    void RunAnimationFrame(Application& app);

private:
    // SdlPlatform_Display.cpp
    // The window for m_Display at nClientWidth x nClientHeight (0 x 0: the framework's own size);
    // without multisampling when no multisampled window can be made.
    Status OpenWindow(Application& app, int32_t nClientWidth, int32_t nClientHeight);
    // The stored fullscreen mode at start; a window when it cannot be had.
    void ApplyOpeningMode(Application& app);
    void ToggleFullscreen(Application& app);
    void RunRequestedDisplayChange(Application& app);

    std::unique_ptr<SettingsStore> m_pSettings;
    std::shared_ptr<SdlInputState> m_pInputState;
    std::unique_ptr<SdlWindow> m_pWindow;
    ImageReadAhead m_PictureReadAhead;  // the game's pictures, decoded while the window is made
    // The notice's and the game's fonts, made while the window is made.
    std::shared_ptr<FontReadAhead> m_pFontReadAhead = std::make_shared<FontReadAhead>();
    std::unique_ptr<GlDevice> m_pDevice;
    DisplaySettings m_Display;
    DisplaySettings m_RequestedDisplay;
    bool m_bDisplayChangeRequested = false;
    int32_t m_nOpeningWidth = 0;
    int32_t m_nOpeningHeight = 0;
    FramePacer m_Pacer;
    bool m_bMessageBoxes = true;
    bool m_bVideoStarted = false;
    bool m_bAppStarted = false;     // InitApp succeeded, so ShutDownApp is owed
    bool m_bObjectsLoaded = false;  // LoadDeviceObjects succeeded, FreeDeviceObjects is owed
    bool m_bStateSet = false;       // SetUpDeviceState succeeded, DropDeviceState is owed
    bool m_bClosed = false;
    bool m_bQuit = false;
    bool m_bForceRender = true;
    bool m_bResetPending = false;
    bool m_bCapturePending = false;  // the input took the mouse; SDL is told after the frame
    int32_t m_nPauseCount = 0;
    int32_t m_nQuitCode = 0;
    int32_t m_nQuietFrames = 0;  // frames in a row that presented nothing
};
