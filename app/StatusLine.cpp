#include "app/StatusLine.h"

#include "app/Hint.h"

int32_t ComputerPlaying(int32_t nLastPutDown, int32_t nPlayers)
{
    if (nPlayers < 2) {
        return 0;
    }
    const int32_t nNext = (nLastPutDown + 1) % nPlayers;
    // After the last computer's put-down the turn is on its way back to the human: until the
    // human may take, that computer is still the one at play (its pause runs).
    return nNext == 0 ? nLastPutDown : nNext;
}

namespace {
std::string LeftText(const StatusState& state)
{
    if (state.bLoading) {
        return "Dealing...";
    }
    if (state.nWinner == 0) {
        return "You win! F5: new game";
    }
    if (state.nWinner > 0) {
        return "Computer " + std::to_string(state.nWinner) + " wins. F5: new game";
    }
    if (state.bStockOut) {
        return "The stock is empty: nobody wins. F5: new game";
    }
    const bool bHolds = state.nHandPiece != -1;
    if (state.bHumanActing && state.bHumanMustPutDown) {
        if (bHolds) {
            const std::string sPiece = PieceWords(state.nHandPiece);
            return state.nLastPutDown == -1 ? "You start: press R to put down the " + sPiece
                                            : "Press R to put down the " + sPiece;
        }
        return state.nLastPutDown == -1 ? "You start: lift a piece and press R to put it down"
                                        : "Lift a piece and press R to put it down";
    }
    if (state.bTakePending) {
        return bHolds ? "Your piece is in the hand" : "Your piece is on the board";
    }
    if (state.bHumanActing) {
        return bHolds ? "Your turn: put the piece on the board, then press T"
                      : "Your turn: press T to take a piece";
    }
    if (state.nLastPutDown == -1) {
        return "Dealing...";  // the boards are still being dealt their pieces
    }
    return "Computer " + std::to_string(ComputerPlaying(state.nLastPutDown, state.nPlayers)) + " is playing";
}
}  // namespace

StatusText MakeStatusText(const StatusState& state)
{
    return StatusText{LeftText(state), "Stock: " + std::to_string(state.nRemaining)};
}

std::string PutDownNews(int32_t nPlayer, int32_t nId)
{
    return "Computer " + std::to_string(nPlayer) + " put down the " + PieceWords(nId);
}
