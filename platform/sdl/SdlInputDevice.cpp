/*
 * Presents the shared input state as one device, which needs its data format set and then an
 * acquisition before it can be read. No callback tells the device that focus was lost: each read
 * checks the focus and compares the epoch noted by Acquire with the current one. Reading uses up
 * taps and motion in the shared state, so two devices of one kind would split them.
 */
#include "platform/sdl/SdlInputDevice.h"

namespace {

// False when both flags are set as well as when neither is.
bool ExactlyOne(uint32_t nFlags, uint32_t nFirst, uint32_t nSecond)
{
    return ((nFlags & nFirst) != 0) != ((nFlags & nSecond) != 0);
}

}  // namespace

SdlInputDevice::SdlInputDevice(InputDeviceKind kind, std::shared_ptr<SdlInputState> pState)
    : m_Kind(kind), m_pState(std::move(pState))
{
}

// The shared state can outlive this device, so a captured pointer must be given back here.
SdlInputDevice::~SdlInputDevice()
{
    Unacquire();
}

Status SdlInputDevice::SetDataFormat(InputDataFormat format)
{
    const InputDataFormat expected =
        m_Kind == InputDeviceKind::Keyboard ? InputDataFormat::Keyboard : InputDataFormat::MouseExtended;
    if (format != expected) {
        return E_INPUT_INVALID_ARG;
    }
    m_bFormatSet = true;
    return S_OK;
}

Status SdlInputDevice::SetCooperativeLevel(uint32_t nFlags)
{
    const uint32_t nKnown =
        kInputExclusive | kInputNonExclusive | kInputForeground | kInputBackground | kInputNoWinKey;
    if ((nFlags & ~nKnown) != 0 || !ExactlyOne(nFlags, kInputExclusive, kInputNonExclusive) ||
        !ExactlyOne(nFlags, kInputForeground, kInputBackground)) {
        return E_INPUT_INVALID_ARG;
    }
    // The Windows key needs nothing here: SDL gives it to the game like any other key.
    m_nFlags = nFlags;
    return S_OK;
}

bool SdlInputDevice::CapturesMouse() const
{
    return m_Kind == InputDeviceKind::Mouse && (m_nFlags & kInputExclusive) != 0;
}

Status SdlInputDevice::Acquire()
{
    if (!m_bFormatSet) {
        return E_INPUT_INVALID_ARG;
    }
    const bool bForeground = (m_nFlags & kInputForeground) != 0;
    if (bForeground && !m_pState->HasFocus()) {
        return E_INPUT_NOT_IN_FRONT;
    }
    // A repeated call keeps the motion counted so far; only a fresh acquisition resets it.
    if (IsAcquired()) {
        return S_OK;
    }
    m_bAcquired = true;
    m_nAcquiredEpoch = m_pState->GetFocusEpoch();
    if (m_Kind == InputDeviceKind::Mouse) {
        m_pState->ResetMouseMotion();  // counts start with the acquisition
    }
    if (CapturesMouse()) {
        m_pState->SetMouseCaptured(true);
    }
    return S_OK;
}

Status SdlInputDevice::Unacquire()
{
    if (m_bAcquired && CapturesMouse()) {
        m_pState->SetMouseCaptured(false);
    }
    m_bAcquired = false;
    return S_OK;
}

bool SdlInputDevice::IsAcquired() const
{
    if (!m_bAcquired) {
        return false;
    }
    if ((m_nFlags & kInputBackground) != 0) {
        return true;
    }
    // Focus alone is not enough: acquired at epoch 3, a focus loss makes it 4, so after the focus
    // returns the device stays unacquired until Acquire notes 4.
    return m_pState->HasFocus() && m_nAcquiredEpoch == m_pState->GetFocusEpoch();
}

Status SdlInputDevice::GetDeviceState(uint32_t nSize, void* pData)
{
    if (pData == nullptr) {
        return E_INPUT_INVALID_ARG;
    }
    if (!IsAcquired()) {
        return E_INPUT_NOT_ACQUIRED;
    }
    if (m_Kind == InputDeviceKind::Keyboard) {
        // Checked before the read, so a wrong size writes nothing and uses up no key press.
        if (nSize != kKeyboardStateSize) {
            return E_INPUT_INVALID_ARG;
        }
        m_pState->ReadKeyboard(static_cast<uint8_t*>(pData));
        return S_OK;
    }
    if (nSize != sizeof(MouseState)) {
        return E_INPUT_INVALID_ARG;
    }
    m_pState->ReadMouse(static_cast<MouseState*>(pData));
    return S_OK;
}
