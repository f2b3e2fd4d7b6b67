#pragma once
// What the keyboard and the mouse did since the last read, gathered from SDL's events.
// The platform passes every event in (HandleEvent); the input devices read it once per frame.
// A key or button pressed and released between two reads still reads as down once, so a quick
// tap is never lost on a slow frame. Key presses also come out one per read, in the order they were
// made: on a slow frame Esc, Up, Enter read as three frames of one key each, as the game would
// have seen them on fast frames, and a key pressed twice reads down, up, down. Losing the window's focus ends
// every acquisition made before it (GetFocusEpoch changes), as a foreground device loses its acquisition.
// Main thread only.
#include <SDL_events.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>

#include "platform/Input.h"

class SdlInputState {
public:
    void HandleEvent(const SDL_Event& event);
    void SetFocus(bool bFocus);
    bool HasFocus() const { return m_bFocus; }
    uint32_t GetFocusEpoch() const { return m_nFocusEpoch; }

    // Fills the 256-byte keyboard state and forgets the taps it reported.
    void ReadKeyboard(uint8_t* pKeys);
    // Motion and wheel since the last read, the buttons; then starts counting afresh.
    void ReadMouse(MouseState* pState);
    void ResetMouseMotion();

    // The exclusive mouse: the handler switches SDL's relative mouse mode. Capture is dropped
    // when the window loses the focus.
    void SetCaptureHandler(std::function<void(bool)> onCapture) { m_OnCapture = std::move(onCapture); }
    void SetMouseCaptured(bool bCaptured);

private:
    void HandleKey(const SDL_KeyboardEvent& key);
    void HandleButton(const SDL_MouseButtonEvent& button);
    void HandleWheel(const SDL_MouseWheelEvent& wheel);
    void ClearAll();

    std::array<bool, kKeyboardStateSize> m_abKeyDown{};
    std::array<bool, kKeyboardStateSize> m_abKeyReported{};    // down in the last read
    std::array<uint8_t, kKeyboardStateSize> m_anKeyPending{};  // its presses not read yet
    std::deque<uint8_t> m_aPressOrder;                         // the presses not read yet, oldest first
    std::array<bool, 8> m_abButtonDown{};
    std::array<bool, 8> m_abButtonTapped{};
    int32_t m_nMotionX = 0;
    int32_t m_nMotionY = 0;
    int32_t m_nWheel = 0;
    bool m_bFocus = false;
    uint32_t m_nFocusEpoch = 0;
    bool m_bCaptured = false;
    std::function<void(bool)> m_OnCapture;
};
