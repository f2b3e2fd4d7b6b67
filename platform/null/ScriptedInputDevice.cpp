/*
 * Plays back the key or mouse state a test has set, and notes in the same shared state what was
 * asked of the device. The kind chosen at construction selects the fields used. A read depends
 * only on its failure knob and the size passed, not on an earlier Acquire or SetDataFormat.
 */
#include "platform/null/ScriptedInputDevice.h"

#include <cstring>

ScriptedInputDevice::ScriptedInputDevice(InputDeviceKind kind, std::shared_ptr<ScriptedInputState> pState)
    : m_Kind(kind), m_pState(std::move(pState))
{
    ++m_pState->nLiveDevices;
}

ScriptedInputDevice::~ScriptedInputDevice()
{
    --m_pState->nLiveDevices;
}

Status ScriptedInputDevice::SetDataFormat(InputDataFormat format)
{
    const InputDataFormat expected =
        m_Kind == InputDeviceKind::Keyboard ? InputDataFormat::Keyboard : InputDataFormat::MouseExtended;
    if (m_pState->bFailSetDataFormat || format != expected) {
        return E_FAIL;
    }
    return S_OK;
}

Status ScriptedInputDevice::SetCooperativeLevel(uint32_t nFlags)
{
    // A failed call leaves the flags noted earlier unchanged.
    if (m_pState->bFailSetCooperativeLevel) {
        return E_FAIL;
    }
    (m_Kind == InputDeviceKind::Keyboard ? m_pState->nKeyboardCooperativeFlags
                                         : m_pState->nMouseCooperativeFlags) = nFlags;
    return S_OK;
}

Status ScriptedInputDevice::Acquire()
{
    ++(m_Kind == InputDeviceKind::Keyboard ? m_pState->nKeyboardAcquires : m_pState->nMouseAcquires);
    return S_OK;
}

Status ScriptedInputDevice::Unacquire()
{
    return S_OK;
}

Status ScriptedInputDevice::GetDeviceState(uint32_t nSize, void* pData)
{
    ScriptedInputState& state = *m_pState;
    if (m_Kind == InputDeviceKind::Keyboard) {
        // Counted before the checks, so failed reads count too.
        ++state.nKeyboardReads;
        // The size must match exactly, since the copy below writes that many bytes to the caller.
        if (state.bFailKeyboardRead || nSize != kKeyboardStateSize) {
            return E_INPUT_NOT_ACQUIRED;
        }
        std::memcpy(pData, state.aKeys, kKeyboardStateSize);
        return S_OK;
    }
    ++state.nMouseReads;
    if (state.bFailMouseRead || nSize != sizeof(MouseState)) {
        return E_INPUT_NOT_ACQUIRED;
    }
    std::memcpy(pData, &state.mouse, sizeof(MouseState));
    // Movement is handed over once: two Move(3, 0) calls read as 6, then as 0. Buttons stay as
    // set, and a failed read returns earlier and keeps the movement.
    state.mouse.nX = 0;
    state.mouse.nY = 0;
    state.mouse.nZ = 0;
    return S_OK;
}
