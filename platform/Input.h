#pragma once
// Keyboard and mouse, read as whole device states once per frame.
// The keyboard state is 256 bytes by scan code (bit 7 = down); the mouse state is MouseState.
#include <cstdint>
#include <memory>

#include "core/Status.h"

enum class InputDeviceKind : uint32_t { Keyboard, Mouse };
enum class InputDataFormat : uint32_t { Keyboard, MouseExtended };

// Cooperative level flags.
constexpr uint32_t kInputExclusive = 0x01;
constexpr uint32_t kInputNonExclusive = 0x02;
constexpr uint32_t kInputForeground = 0x04;
constexpr uint32_t kInputBackground = 0x08;
constexpr uint32_t kInputNoWinKey = 0x10;

// A read on a device that is not acquired (its window is not in front).
constexpr Status E_INPUT_NOT_ACQUIRED = static_cast<Status>(0x8007000Cu);

constexpr uint32_t kKeyboardStateSize = 256;

struct MouseState {
    int32_t nX = 0;            // relative counts, positive to the right
    int32_t nY = 0;            // positive towards the user
    int32_t nZ = 0;            // wheel
    uint8_t aButtons[8] = {};  // bit 7 = down; 0 left, 1 right
};
static_assert(sizeof(MouseState) == 20, "the extended mouse state is 20 bytes");

// Scan codes of the keys the game reads.
namespace ScanCode {
constexpr uint8_t Escape = 0x01;
constexpr uint8_t Q = 0x10, W = 0x11, E = 0x12, R = 0x13, T = 0x14, Y = 0x15, U = 0x16, I = 0x17, O = 0x18,
                  P = 0x19;
constexpr uint8_t Enter = 0x1C;
constexpr uint8_t A = 0x1E, S = 0x1F, D = 0x20, F = 0x21, G = 0x22, H = 0x23, J = 0x24, K = 0x25, L = 0x26;
constexpr uint8_t Z = 0x2C, X = 0x2D, C = 0x2E, V = 0x2F, B = 0x30, N = 0x31, M = 0x32;
constexpr uint8_t Space = 0x39;
constexpr uint8_t F2 = 0x3C;
constexpr uint8_t Up = 0xC8, Left = 0xCB, Right = 0xCD, Down = 0xD0;
constexpr uint8_t F5 = 0x3F;
constexpr uint8_t Delete = 0xD3;
}  // namespace ScanCode

// Scan code of a lower-case letter 'a'..'z', 0 for anything else.
uint8_t ScanCodeOfLetter(char cLetter);

class InputDevice {
public:
    virtual ~InputDevice() = default;
    virtual Status SetDataFormat(InputDataFormat format) = 0;
    virtual Status SetCooperativeLevel(uint32_t nFlags) = 0;
    virtual Status Acquire() = 0;
    virtual Status Unacquire() = 0;
    // Fills nSize bytes (256 for the keyboard, sizeof(MouseState) for the mouse).
    virtual Status GetDeviceState(uint32_t nSize, void* pData) = 0;
};

class InputSystem {
public:
    virtual ~InputSystem() = default;
    virtual Status CreateDevice(InputDeviceKind kind, std::unique_ptr<InputDevice>* ppDevice) = 0;
};
