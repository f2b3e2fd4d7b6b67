/*
 * Declares one class for both kinds of device, told apart by a kind fixed at construction. Its
 * devices hold the scripted state jointly with the test, so changes made there show at the next
 * read.
 */
#pragma once
// A keyboard or mouse whose next state the test sets in a ScriptedInputState.
#include <memory>

#include "platform/Input.h"
#include "platform/null/ScriptedInputState.h"

class ScriptedInputDevice : public InputDevice {
public:
    ScriptedInputDevice(InputDeviceKind kind, std::shared_ptr<ScriptedInputState> pState);
    ~ScriptedInputDevice() override;
    // An implicit copy would not be counted up, yet its destructor would count down.
    ScriptedInputDevice(const ScriptedInputDevice&) = delete;
    ScriptedInputDevice& operator=(const ScriptedInputDevice&) = delete;

    Status SetDataFormat(InputDataFormat format) override;
    Status SetCooperativeLevel(uint32_t nFlags) override;
    Status Acquire() override;
    Status Unacquire() override;
    Status GetDeviceState(uint32_t nSize, void* pData) override;

private:
    InputDeviceKind m_Kind;
    std::shared_ptr<ScriptedInputState> m_pState;
};
