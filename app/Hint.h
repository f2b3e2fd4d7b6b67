#pragma once
// What the hint keys tell the human, worked out from what the human may know: the own 15 or 14
// pieces (board and hand together) and the pieces put down so far. The strong computer player
// judges its boards by the same evaluator, so the human is told what it would do. Pure.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/PieceRules.h"
#include "game/WinTest.h"

struct Hint {
    std::string sText;            // for the status line's left part
    int32_t nPutDown = kNoPiece;  // the piece to put down; none for a take's hint
    // At the put-down all 15 laid out to win once nPutDown is put down; at the take the 14 laid
    // out to win, so that the piece taken next is the one to put down.
    std::optional<SlotLayout> win;
};

// The human holds 15 and must put one down: "Hint: press W, then R to win" when the 14 left can
// be laid out to win, else "Hint: put down the red 7".
Hint MakePutDownHint(const std::vector<int32_t>& anIds, const std::vector<int32_t>& anSeen);
// The human holds 14 and may take: "Hint: your board needs 3 more pieces" ("1 more piece", "no
// more pieces" when the 14 can be laid out to win as they are, and then the layout).
Hint MakeTakeHint(const std::vector<int32_t>& anIds, const std::vector<int32_t>& anSeen);

// A piece as the hint names it: "red 7", "amber 13", "blue 1", "black 10", "joker".
std::string PieceWords(int32_t nId);
// A colour 0..3 as the player reads it: "red", "amber", "blue", "black".
const char* ColourName(int32_t nColour);
