#pragma once
// The input system of the desktop port: makes keyboard and mouse devices that read the state
// which the platform gathers from SDL's events.
#include <memory>

#include "platform/Input.h"
#include "platform/sdl/SdlInputState.h"

class SdlInput : public InputSystem {
public:
    explicit SdlInput(std::shared_ptr<SdlInputState> pState) : m_pState(std::move(pState)) {}

    Status CreateDevice(InputDeviceKind kind, std::unique_ptr<InputDevice>* ppDevice) override;

private:
    std::shared_ptr<SdlInputState> m_pState;
};
