/*
 * Makes keyboards and mice that share one scripted state, and counts itself there while it lives.
 */
#include "platform/null/ScriptedInput.h"

#include "platform/null/ScriptedInputDevice.h"

ScriptedInput::ScriptedInput(std::shared_ptr<ScriptedInputState> pState) : m_pState(std::move(pState))
{
    ++m_pState->nLiveSystems;
}

ScriptedInput::~ScriptedInput()
{
    --m_pState->nLiveSystems;
}

Status ScriptedInput::CreateDevice(InputDeviceKind kind, std::unique_ptr<InputDevice>* ppDevice)
{
    // Read at each call, so a test can let the keyboard succeed and the mouse fail.
    const bool bFail =
        kind == InputDeviceKind::Keyboard ? m_pState->bFailCreateKeyboard : m_pState->bFailCreateMouse;
    if (bFail) {
        // A failure also destroys a device the caller's pointer still held.
        ppDevice->reset();
        return E_FAIL;
    }
    *ppDevice = std::make_unique<ScriptedInputDevice>(kind, m_pState);
    return S_OK;
}
