/*
 * Creates input devices that share ownership of one state, so they may outlive the SdlInput.
 */
#include "platform/sdl/SdlInput.h"

#include "platform/sdl/SdlInputDevice.h"

Status SdlInput::CreateDevice(InputDeviceKind kind, std::unique_ptr<InputDevice>* ppDevice)
{
    if (ppDevice == nullptr) {
        return E_INPUT_INVALID_ARG;
    }
    *ppDevice = std::make_unique<SdlInputDevice>(kind, m_pState);
    return S_OK;
}
