#pragma once
// SDL's scan codes (USB usage ids) to the PC keyboard's set-1 scan codes that the keyboard state
// is indexed by (extended keys have bit 7 set: Right Ctrl 0x9D, the arrows 0xC8...).
#include <SDL_scancode.h>

#include <cstddef>
#include <cstdint>

struct ScanCodePair {
    SDL_Scancode nSdl;
    uint8_t nCode;
};

// 0 for a key that has no place in the keyboard state.
uint8_t KeyboardStateCode(SDL_Scancode nScancode);

// The whole table, for the tests.
const ScanCodePair* GetScanCodeTable(size_t* pnCount);
