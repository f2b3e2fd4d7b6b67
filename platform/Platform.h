#pragma once
// What a port of the game must provide: the framework (window, device, message and frame loop)
// and the services the game creates through it (input, sound, stored settings).
// SdlPlatform is the desktop port; HeadlessPlatform (platform/null) runs the game in tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Status.h"
#include "platform/Application.h"
#include "platform/DisplaySettings.h"
#include "platform/Input.h"
#include "platform/Settings.h"
#include "platform/Sound.h"

class Platform {
public:
    virtual ~Platform() = default;

    // Creates the window (then InitApp) and the device (then LoadDeviceObjects, SetUpDeviceState).
    virtual Status CreateWindowAndDevice(Application& app) = 0;
    // Runs the message and frame loop until the quit message; returns its code.
    virtual int32_t RunLoop(Application& app) = 0;
    // The framework's own handling of a window message.
    virtual intptr_t DefaultHandleMessage(Application& app, const WindowMessage& message) = 0;
    // The window's close command: DropDeviceState and FreeDeviceObjects while a device exists, the
    // device released, ShutDownApp, the window destroyed, the quit message (code 0) posted.
    // A second call, from messages that arrive while the window goes away, does nothing.
    virtual void CloseWindow(Application& app) = 0;
    // Sends a paint message: app.HandleMessage runs before this returns.
    virtual void SendPaint(Application& app) = 0;
    // Writes one line centred in the window's client area in the window's default font and colours.
    virtual void DrawWindowNotice(const char* szText) = 0;
    virtual void PauseLoop(bool bPause) = 0;

    virtual Status CreateInputSystem(std::unique_ptr<InputSystem>* ppInput) = 0;
    virtual std::unique_ptr<SoundManager> CreateSoundManager() = 0;
    virtual SettingsStore& GetSettingsStore() = 0;

    // The display. Before CreateWindowAndDevice: how to open (the stored settings) and the client
    // size of the window, 0 x 0 for the framework's own place and size.
    virtual void SetOpeningDisplay(const DisplaySettings& settings, int32_t nClientWidth,
                                   int32_t nClientHeight) = 0;
    virtual DisplaySettings GetDisplaySettings() const = 0;
    // The fullscreen modes on offer, the desktop's own mode (0 x 0) first.
    virtual std::vector<DisplaySettings> ListDisplayModes() = 0;
    // A change of device to these settings, run by the loop once the current frame is done: the
    // device state dropped and the device objects freed, the window set to the new mode, then the
    // device objects loaded and the device state set up on the new device.
    virtual void RequestDisplayChange(const DisplaySettings& settings) = 0;

    // The status line's text, called when it changes: a page mirrors it for screen readers. A port
    // with nowhere to put it ignores it.
    virtual void AnnounceStatus(const std::string& /*sText*/) {}
};
