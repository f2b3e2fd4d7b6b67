#pragma once
// What a test scripts for the keyboard and mouse, and what the game did with the devices.
// Shared by ScriptedInput and its devices, so the test keeps a handle after the game owns them.
#include <cstdint>
#include <cstring>

#include "core/Status.h"
#include "platform/Input.h"

struct ScriptedInputState {
    uint8_t aKeys[kKeyboardStateSize] = {};
    MouseState mouse;  // nX, nY, nZ are consumed by each read: they are relative counts

    // Failure knobs: each failing call returns E_FAIL (reads return E_INPUT_NOT_ACQUIRED).
    bool bFailCreateSystem = false;
    bool bFailCreateKeyboard = false;
    bool bFailCreateMouse = false;
    bool bFailSetDataFormat = false;
    bool bFailSetCooperativeLevel = false;
    bool bFailKeyboardRead = false;
    bool bFailMouseRead = false;

    // What the game did.
    uint32_t nKeyboardCooperativeFlags = 0;
    uint32_t nMouseCooperativeFlags = 0;
    int32_t nKeyboardAcquires = 0;
    int32_t nMouseAcquires = 0;
    int32_t nKeyboardReads = 0;
    int32_t nMouseReads = 0;
    int32_t nLiveDevices = 0;
    int32_t nLiveSystems = 0;

    void Press(uint8_t nScanCode) { aKeys[nScanCode] = 0x80; }
    void Release(uint8_t nScanCode) { aKeys[nScanCode] = 0; }
    void Move(int32_t nDx, int32_t nDy)
    {
        mouse.nX += nDx;
        mouse.nY += nDy;
    }
    void SetButtons(bool bLeft, bool bRight)
    {
        mouse.aButtons[0] = bLeft ? 0x80 : 0;
        mouse.aButtons[1] = bRight ? 0x80 : 0;
    }
};
