#pragma once
// An input system whose keyboard and mouse play what the test puts into a ScriptedInputState.
#include <memory>

#include "platform/Input.h"
#include "platform/null/ScriptedInputState.h"

class ScriptedInput : public InputSystem {
public:
    explicit ScriptedInput(std::shared_ptr<ScriptedInputState> pState);
    ~ScriptedInput() override;
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    Status CreateDevice(InputDeviceKind kind, std::unique_ptr<InputDevice>* ppDevice) override;

private:
    std::shared_ptr<ScriptedInputState> m_pState;
};
