#pragma once
// The status line's words from what the game shows at one moment: what the human may do now,
// whose turn it is, how the game ended, and how many pieces the stock holds. Pure; the frame
// gathers a StatusState once per frame under the locks that guard each part.
#include <cstdint>
#include <string>

struct StatusState {
    bool bLoading = false;      // the loading notice is shown
    bool bHumanActing = false;  // the human's board flags
    bool bHumanMustPutDown = false;
    bool bTakePending = false;  // T has taken; the human's pause before the put-down runs
    int32_t nPlayers = 0;
    int32_t nLastPutDown = -1;  // the player who put down last, -1 before the first put-down
    int32_t nWinner = -1;       // 0 the human, 1..3 a computer, -1 nobody yet
    bool bStockOut = false;     // the stock is empty and every turn loop has stopped
    int32_t nRemaining = 0;     // the stock's count
    int32_t nHandPiece = -1;    // the piece in the human's hand, -1 when it is empty

    bool operator==(const StatusState& other) const = default;
};

struct StatusText {
    std::string sLeft;
    std::string sRight;
};

StatusText MakeStatusText(const StatusState& state);

// What a computer's put-down was: "Computer 2 put down the blue 7".
std::string PutDownNews(int32_t nPlayer, int32_t nId);

// The computer (1..3) whose turn it is when the human is not due, from who put down last.
int32_t ComputerPlaying(int32_t nLastPutDown, int32_t nPlayers);
