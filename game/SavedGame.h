#pragma once
// A game in progress as it stands at a quiet point, where nobody is half-way through a move: the
// human waiting for the take or the put-down, or a computer about to begin its turn. Kept as plain
// text a person can read; a text is parsed into a value that is checked whole before anything
// uses it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/ComputerLevel.h"
#include "game/Pace.h"
#include "game/PieceRules.h"
#include "game/PutDownRecord.h"

constexpr int32_t kSavedGameVersion = 1;
constexpr int32_t kSavedSlots = 40;

// Where the turn stands.
enum class SavedStep {
    HumanTake,     // the human is due to take (holds 14, hand and board together)
    HumanPutDown,  // the human is due to put down (holds 15; the hand's piece may be one of them)
    Computer,      // computer m_nTurn plays its turn from its start
};

struct SavedGame {
    int32_t m_nPlayers = 0;
    std::array<int32_t, kPieceCount> m_anOrder{};  // the stock entries 0..104 and the extra slot
    int32_t m_nDealStart = 0;
    int32_t m_nNextTake = 0;
    int32_t m_nRemaining = 0;
    std::vector<std::array<int32_t, kSavedSlots>> m_aBoards;  // one per player
    std::array<std::vector<int32_t>, kMaxPlayers> m_aRows;    // every player's put-downs in order
    int32_t m_nTurn = 0;
    SavedStep m_Step = SavedStep::HumanTake;
    int32_t m_nHand = kNoPiece;  // the piece in the human's hand
    int32_t m_nPace = 0;         // the Pace the game was played at, for a reader of the file
    // Added to the format later as lines of their own that may be missing: a file of an earlier
    // build reads as a Classic game without hints.
    ComputerLevel m_Computers = ComputerLevel::Classic;  // how this game's computers play
    int32_t m_nHints = 0;  // hints the human asked for so far, at most one a step (MostHints)
    // The game's own number, which its end is counted under; 0 in a file of an earlier build.
    int32_t m_nGame = 0;

    bool operator==(const SavedGame& other) const = default;
};

// The text form: first line "Dorim saved game 1", then "key: values" lines, then "end".
std::string FormatSavedGame(const SavedGame& game);

// Parses and checks a text. False, with *psWhy saying what is wrong, for another version, a
// truncated or malformed text, or a game that cannot be: an id out of range or twice, counts that
// do not add up to 106, a board that does not hold what the step needs, a turn the rows contradict.
bool ParseSavedGame(const std::string& sText, SavedGame* pGame, std::string* psWhy);

// The same checks on a value (a game captured from the table is checked before it is written).
bool CheckSavedGame(const SavedGame& game, std::string* psWhy);

// The human's steps in a game, numbered from 0: the opening put-down, then each take and
// put-down in turn. The step of a put-down after nHumanPutDowns put-downs, or of the take after
// them. A save keeps at most one hint a step, so its hints never pass the steps it has had.
int32_t HintStep(int32_t nHumanPutDowns, bool bPutDown);
// The most hints a game can have had at the point it stands at: one for each of the human's
// steps up to the one now due, or the put-down done last while a computer plays.
int32_t MostHints(const SavedGame& game);

// Whose turn the put-down rows say it is: turns go 0, 1, ... and each puts one piece down, so the
// first player with fewer put-downs than the human is the one to play, or the human when all are
// level. -1 when the counts cannot come from a game.
int32_t TurnFromRows(const SavedGame& game);
