#pragma once
// The template of a port: every class and function a new platform provides, with what each must
// do and what it may leave out. A new port copies this file and TemplatePort.cpp into a folder
// of its own under platform/ (as sdl/ and null/ are), gives each class a file of its own and a
// name of its own (SdlPlatform, HeadlessPlatform, ...), fills in the bodies, and picks itself in
// app/main/Dorim.cpp. The template is built with the tree, so it follows every change of the
// contract; what it does as it stands is the least a port can do: no window, no keys, no sound,
// no settings kept.
//
// What a port may reuse instead of writing its own:
//   the device      platform/gl: GlDevice on an OpenGL 3.3 core or WebGL 2 context the port makes,
//                   with the text font (GlTextFont) and the pictures read ahead (ImageReadAhead)
//   a stored value  platform/StoredValue.h's AnswerQuery for a store that keeps values as bytes
//   the loop's wake core/FrameWake.h: install a handler that ends the loop's wait for events
//
// The tests a port runs: tests/support/SettingsContract.h on its settings store; the game's own
// tests (tests/app, tests/game ...) run on the headless port on every platform that builds them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

// The settings store. Must: keys by path and values by name, both without regard to case, each
// value with its type and bytes, as platform/Settings.h says to the letter (tests/support/
// SettingsContract.h checks it); kept between runs and written atomically (a new file renamed
// over the old, the browser's storage written whole); a missing, unreadable or corrupt store
// means no values, never a crash, and nothing of what can be read is lost. The smallest complete
// store is platform/null's MemorySettingsStore; AnswerQuery (platform/StoredValue.h) answers a
// query for a store that keeps values as bytes. May leave out: keeping anything (CreateKey
// failing: the game runs on its defaults and keeps nothing).
class TemplateSettingsStore : public SettingsStore {
public:
    Status CreateKey(const char* szPath, std::unique_ptr<SettingsKey>* ppKey) override;
    // The folder the store's file is in: the game keeps its saved game there. May leave out: ""
    // (the game then keeps no saved game).
    std::string GetFolder() const override { return std::string(); }
};

// Keyboard and mouse. Must: the keyboard as 256 bytes by DirectInput scan code (bit 7 down; the
// codes the game reads are in platform/Input.h, ScanCode), the mouse as MouseState (relative
// counts since the last read, 8 button bytes); a read while the window is not in front fails
// with E_INPUT_NOT_ACQUIRED, and Acquire makes the next read work again once it is. May leave
// out: the mouse (CreateDevice failing for it: the hand does not move), the wheel, buttons past 2.
class TemplateInputSystem : public InputSystem {
public:
    Status CreateDevice(InputDeviceKind kind, std::unique_ptr<InputDevice>* ppDevice) override;
};

// Sound. Must: WAVE program resources by name (core/Resources.h), each played once over anything
// playing; a manager with no audio output fails Initialize at once, and the game runs silent. May
// leave out: all of it (Initialize failing).
class TemplateSoundManager : public SoundManager {
public:
    Status Initialize(int32_t nChannels, int32_t nDefaultPathType) override;
    Status SetSearchDirectory(const char* szDirectory) override;
    Status CreateSegmentFromResource(const char* szName, const char* szType, bool bDownload, bool bIsMidi,
                                     std::unique_ptr<SoundSegment>* ppSegment) override;
};

// The framework: the window, the device, the message and frame loop, the display. It calls the
// application's callbacks in the order and on the occasions platform/Application.h lists.
class TemplatePlatform : public Platform {
public:
    // Must: make the window (the application's title, its creation size unless SetOpeningDisplay
    // gave one, within the screen), call InitApp, make the device (a depth buffer of the
    // application's bits), then LoadDeviceObjects and SetUpDeviceState, keeping the application's
    // device, back-buffer and client sizes up to date. A failure is reported on stderr and in a
    // message box where there is one; the entry point then ends. May leave out: the start-up
    // notice's paint (SendPaint may do nothing) and the pictures read ahead.
    Status CreateWindowAndDevice(Application& app) override;
    // Must: each display refresh, the window's events as WindowMessages through
    // app.HandleMessage, then UpdateFrame and DrawFrame (not while minimised or paused), the
    // frame presented, a FrameDone message, and a requested change of display; a window resize
    // as DropDeviceState and SetUpDeviceState. Never spins: paced by vertical sync or a sleep,
    // and asleep in the event queue while !app.IsAnimating() and frames show nothing new, until
    // an event, WakeFrameLoop or app.MillisecondsUntilChange() has passed. Returns the quit code.
    // May leave out: sleeping while still (the loop then runs every refresh).
    int32_t RunLoop(Application& app) override;
    // Must: Close runs CloseWindow; a paint while the loop is paused draws a fresh frame.
    intptr_t DefaultHandleMessage(Application& app, const WindowMessage& message) override;
    // Must: DropDeviceState and FreeDeviceObjects while a device exists, the device released,
    // ShutDownApp, the window gone, the loop told to end with 0; a second call does nothing.
    void CloseWindow(Application& app) override;
    // Must: app.HandleMessage with a Paint message before it returns. May leave out: nothing is
    // painted, when the window cannot be drawn on before the device exists.
    void SendPaint(Application& app) override;
    // One line centred in the window in its default font and colours. May leave out: all of it.
    void DrawWindowNotice(const char* szText) override;
    // Holds the frame loop (no UpdateFrame, no DrawFrame) or lets it go on. May leave out: all of it.
    void PauseLoop(bool bPause) override;

    Status CreateInputSystem(std::unique_ptr<InputSystem>* ppInput) override;
    std::unique_ptr<SoundManager> CreateSoundManager() override;
    SettingsStore& GetSettingsStore() override { return m_Settings; }

    // Must: keep what it is given and open with it (the stored window size, fullscreen or not).
    // May leave out: fullscreen, where the platform has none (the browser's page).
    void SetOpeningDisplay(const DisplaySettings& settings, int32_t nClientWidth,
                           int32_t nClientHeight) override;
    DisplaySettings GetDisplaySettings() const override { return m_Display; }
    // Must: the desktop's own mode (0 x 0) first. May leave out: every other mode.
    std::vector<DisplaySettings> ListDisplayModes() override;
    // Must: after the current frame, DropDeviceState and FreeDeviceObjects, the window set to the
    // new mode, LoadDeviceObjects and SetUpDeviceState on the new device; never inside UpdateFrame.
    // May leave out: the settings it cannot honour (kept as they were).
    void RequestDisplayChange(const DisplaySettings& settings) override;

private:
    TemplateSettingsStore m_Settings;
    DisplaySettings m_Display;
};
