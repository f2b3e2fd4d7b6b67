#pragma once
// What a port of the game must provide: the framework (window, device, message and frame loop)
// and the services the game creates through it (input, sound, stored settings).
// SdlPlatform is the desktop port; HeadlessPlatform (platform/null) runs the game in tests.
#include <cstdint>
#include <memory>

#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Settings.h"
#include "platform/Sound.h"
#include "core/Status.h"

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
};
