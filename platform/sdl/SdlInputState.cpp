#include "platform/sdl/SdlInputState.h"

#include <SDL_keyboard.h>

#include "platform/sdl/SdlScanCodes.h"

namespace {

// Presses kept for later reads; beyond this a burst of keys is cut rather than replayed for seconds.
constexpr size_t kMaxPendingPresses = 32;

// One notch of the wheel, in the counts a wheel axis reports.
constexpr int32_t kWheelNotch = 120;

// SDL numbers the buttons left 1, middle 2, right 3, X1 4, X2 5...; the mouse state has left 0,
// right 1, middle 2, then the others in order. -1 for a button beyond the eighth.
int32_t ButtonIndex(uint8_t nSdlButton)
{
    switch (nSdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return nSdlButton >= 4 && nSdlButton <= 8 ? nSdlButton - 1 : -1;
    }
}

}  // namespace

void SdlInputState::HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key);
            break;
        case SDL_MOUSEMOTION:
            m_nMotionX += event.motion.xrel;
            m_nMotionY += event.motion.yrel;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleButton(event.button);
            break;
        case SDL_MOUSEWHEEL:
            HandleWheel(event.wheel);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                SetFocus(true);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                SetFocus(false);
            }
            break;
        default:
            break;
    }
}

void SdlInputState::HandleKey(const SDL_KeyboardEvent& key)
{
    if (key.repeat != 0) {
        return;  // held keys are read level by level; repeats would only look like new taps
    }
    const uint8_t nCode = KeyboardStateCode(key.keysym.scancode);
    if (nCode == 0) {
        return;
    }
    const bool bDown = key.state == SDL_PRESSED;
    m_abKeyDown[nCode] = bDown;
    if (bDown && m_aPressOrder.size() < kMaxPendingPresses) {
        m_aPressOrder.push_back(nCode);
        ++m_anKeyPending[nCode];
    }
}

void SdlInputState::HandleButton(const SDL_MouseButtonEvent& button)
{
    const int32_t nIndex = ButtonIndex(button.button);
    if (nIndex < 0) {
        return;
    }
    const bool bDown = button.state == SDL_PRESSED;
    m_abButtonDown[nIndex] = bDown;
    m_abButtonTapped[nIndex] = m_abButtonTapped[nIndex] || bDown;
}

void SdlInputState::HandleWheel(const SDL_MouseWheelEvent& wheel)
{
    const int32_t nNotches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    m_nWheel += nNotches * kWheelNotch;
}

void SdlInputState::SetFocus(bool bFocus)
{
    if (bFocus == m_bFocus) {
        return;
    }
    m_bFocus = bFocus;
    ClearAll();
    if (bFocus) {
        // Keys already held when the window comes to the front count from now on.
        int nKeys = 0;
        const Uint8* pSdlKeys = SDL_GetKeyboardState(&nKeys);
        for (int i = 0; pSdlKeys != nullptr && i < nKeys; ++i) {
            const uint8_t nCode = KeyboardStateCode(static_cast<SDL_Scancode>(i));
            if (nCode != 0 && pSdlKeys[i] != 0) {
                m_abKeyDown[nCode] = true;
            }
        }
    } else {
        ++m_nFocusEpoch;
        SetMouseCaptured(false);
    }
}

void SdlInputState::ClearAll()
{
    m_abKeyDown.fill(false);
    m_abKeyReported.fill(false);
    m_anKeyPending.fill(0);
    m_aPressOrder.clear();
    m_abButtonDown.fill(false);
    m_abButtonTapped.fill(false);
    ResetMouseMotion();
}

void SdlInputState::ReadKeyboard(uint8_t* pKeys)
{
    // The oldest press not yet read comes out now, unless its key read down last time: then this
    // read shows it up first, so the game sees a second press as a new one.
    int nShown = -1;
    if (!m_aPressOrder.empty() && !m_abKeyReported[m_aPressOrder.front()]) {
        nShown = m_aPressOrder.front();
        m_aPressOrder.pop_front();
        --m_anKeyPending[static_cast<size_t>(nShown)];
    }
    for (size_t i = 0; i < kKeyboardStateSize; ++i) {
        // A held key whose press waits behind another still waits: presses keep their order.
        const bool bDown = static_cast<int>(i) == nShown || (m_abKeyDown[i] && m_anKeyPending[i] == 0);
        m_abKeyReported[i] = bDown;
        pKeys[i] = bDown ? 0x80 : 0;
    }
}

void SdlInputState::ReadMouse(MouseState* pState)
{
    pState->nX = m_nMotionX;
    pState->nY = m_nMotionY;
    pState->nZ = m_nWheel;
    for (size_t i = 0; i < m_abButtonDown.size(); ++i) {
        pState->aButtons[i] = (m_abButtonDown[i] || m_abButtonTapped[i]) ? 0x80 : 0;
    }
    m_abButtonTapped.fill(false);
    ResetMouseMotion();
}

void SdlInputState::ResetMouseMotion()
{
    m_nMotionX = 0;
    m_nMotionY = 0;
    m_nWheel = 0;
}

void SdlInputState::SetMouseCaptured(bool bCaptured)
{
    if (bCaptured == m_bCaptured) {
        return;
    }
    m_bCaptured = bCaptured;
    if (m_OnCapture) {
        m_OnCapture(bCaptured);
    }
}
