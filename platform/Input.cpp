/*
 * Maps a lower-case letter to its scan code through a table in alphabetical order, as the codes
 * themselves follow the keyboard rows: 'a' gives 0x1E, 'b' 0x30.
 */
#include "platform/Input.h"

uint8_t ScanCodeOfLetter(char cLetter)
{
    static const uint8_t s_aCodes[26] = {
        ScanCode::A, ScanCode::B, ScanCode::C, ScanCode::D, ScanCode::E, ScanCode::F, ScanCode::G,
        ScanCode::H, ScanCode::I, ScanCode::J, ScanCode::K, ScanCode::L, ScanCode::M, ScanCode::N,
        ScanCode::O, ScanCode::P, ScanCode::Q, ScanCode::R, ScanCode::S, ScanCode::T, ScanCode::U,
        ScanCode::V, ScanCode::W, ScanCode::X, ScanCode::Y, ScanCode::Z,
    };
    if (cLetter < 'a' || cLetter > 'z') {
        return 0;
    }
    return s_aCodes[cLetter - 'a'];
}
