#include "game/PieceRules.h"

#include <cassert>
#include <cstdio>

std::string FaceTextureName(int32_t nId)
{
    assert(IsPieceId(nId));
    static constexpr char kLetters[] = {'R', 'Y', 'L', 'B', 'J'};
    char szName[32] = {};  // room for any int, so the compiler can prove no truncation
    std::snprintf(szName, sizeof(szName), "%c%02d.jpg", kLetters[PieceColour(nId)], PieceValue(nId) + 1);
    return szName;
}
