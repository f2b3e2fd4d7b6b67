#pragma once
// The keyboard or the mouse, read from the SdlInputState that the platform feeds with events.
// A foreground device can be acquired only while the window has the focus and loses its
// acquisition when the focus goes; a read without acquisition fails with E_INPUT_NOT_ACQUIRED.
// The exclusive foreground mouse captures the pointer (SDL's relative mouse mode) while acquired.
#include <memory>

#include "platform/Input.h"
#include "platform/sdl/SdlInputState.h"

// Acquiring a foreground device while another window is in front.
constexpr Status E_INPUT_NOT_IN_FRONT = static_cast<Status>(0x80070005u);
constexpr Status E_INPUT_INVALID_ARG = static_cast<Status>(0x80070057u);

class SdlInputDevice : public InputDevice {
public:
    SdlInputDevice(InputDeviceKind kind, std::shared_ptr<SdlInputState> pState);
    ~SdlInputDevice() override;
    SdlInputDevice(const SdlInputDevice&) = delete;
    SdlInputDevice& operator=(const SdlInputDevice&) = delete;

    Status SetDataFormat(InputDataFormat format) override;
    Status SetCooperativeLevel(uint32_t nFlags) override;
    Status Acquire() override;
    Status Unacquire() override;
    Status GetDeviceState(uint32_t nSize, void* pData) override;

private:
    bool IsAcquired() const;
    bool CapturesMouse() const;

    InputDeviceKind m_Kind;
    std::shared_ptr<SdlInputState> m_pState;
    bool m_bFormatSet = false;
    uint32_t m_nFlags = kInputNonExclusive | kInputForeground;
    bool m_bAcquired = false;
    uint32_t m_nAcquiredEpoch = 0;
};
