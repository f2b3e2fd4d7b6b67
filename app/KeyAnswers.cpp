/*
 * Finds the first reason that explains a key without effect. Lifting, placing and the win layout
 * are answered whatever the turn; the other keys first pass OutOfTurn, and then the state of the
 * hand decides.
 */
#include "app/KeyAnswers.h"

namespace {
// The reasons that hold for every key of a move.
const char* OutOfTurn(const StatusState& state)
{
    // The end of the game comes first: the later checks would tell the player to wait for a turn
    // that will not come.
    if (state.nWinner != -1 || state.bStockOut) {
        return "The game is over: F5 starts a new one";
    }
    if (state.bLoading) {
        return "Wait for the deal to end";
    }
    if (state.bTakePending) {
        return "The piece is on its way";
    }
    if (!state.bHumanActing) {
        return "Wait for your turn";
    }
    return nullptr;
}

std::string TakeText(const StatusState& state)
{
    // Tested before the hand, so a player with 15 pieces is pointed to R even with one of them
    // lifted.
    if (state.bHumanMustPutDown) {
        return "You hold 15: put one down with R";
    }
    if (state.nHandPiece != -1) {
        return "Your hand is full: put its piece on the board first";
    }
    return {};
}

constexpr const char* kHandEmpty = "Your hand is empty: lift a piece first";

std::string PutDownText(const StatusState& state)
{
    // Without a put-down due, the advice is to take, whether or not the hand is full.
    if (!state.bHumanMustPutDown) {
        return "Take a piece first: press T";
    }
    if (state.nHandPiece == -1) {
        return kHandEmpty;
    }
    return {};
}
}  // namespace

std::string IgnoredKeyText(GameKey key, const StatusState& state)
{
    if (key == GameKey::Lift || key == GameKey::Place) {
        // A full hand gets no text for either key.
        if (state.nHandPiece != -1) {
            return {};
        }
        return key == GameKey::Lift ? "Nothing to lift here" : kHandEmpty;
    }
    if (key == GameKey::WinLayout) {
        return "No win to lay out yet";
    }
    if (const char* szWhy = OutOfTurn(state)) {
        return szWhy;
    }
    switch (key) {
        case GameKey::Take:
            return TakeText(state);
        case GameKey::PutDown:
            return PutDownText(state);
        case GameKey::Hint:
            return "No hint for this move";
        default:
            return {};
    }
}
