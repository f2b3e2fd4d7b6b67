#include "app/Hint.h"

#include "game/BoardEvaluator.h"

namespace {
// The names the player reads in the help and the manual, by colour number 0..3.
constexpr const char* kColourNames[] = {"red", "amber", "blue", "black"};
}  // namespace

const char* ColourName(int32_t nColour)
{
    return kColourNames[nColour];
}

std::string PieceWords(int32_t nId)
{
    if (IsJoker(nId)) {
        return "joker";
    }
    return std::string(ColourName(PieceColour(nId))) + " " + std::to_string(PieceValue(nId) + 1);
}

Hint MakePutDownHint(const std::vector<int32_t>& anIds, const std::vector<int32_t>& anSeen)
{
    Hint hint;
    hint.nPutDown = BoardEvaluator::ChoosePutDown(anIds, anSeen);
    if (!IsPieceId(hint.nPutDown)) {
        return hint;
    }
    hint.win = BoardEvaluator::ArrangeForWinAfterPutDown(anIds, hint.nPutDown);
    // W lays the win out and hands over the piece, so the two keys are all the player needs.
    hint.sText = hint.win ? std::string("Hint: press W, then R to win")
                          : "Hint: put down the " + PieceWords(hint.nPutDown);
    return hint;
}

Hint MakeTakeHint(const std::vector<int32_t>& anIds, const std::vector<int32_t>& anSeen)
{
    const int32_t nMissing = BoardEvaluator::MissingForWin(anIds, anSeen);
    Hint hint;
    if (nMissing == 0) {
        hint.sText = "Hint: your board needs no more pieces";  // it wins once laid out
        hint.win = BoardEvaluator::ArrangeForWin(anIds);
    } else {
        hint.sText = "Hint: your board needs " + std::to_string(nMissing) +
                     (nMissing == 1 ? " more piece" : " more pieces");
    }
    return hint;
}
