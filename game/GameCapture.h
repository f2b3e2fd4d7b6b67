#pragma once
// Between a running game and its saved form. Capture reads the table and every board under their
// locks and succeeds only at a quiet point; restore lays a checked saved game out on the table and
// the boards so that the turn threads, once started, go on from the saved step.
#include <cstdint>

#include "game/SavedGame.h"

class GameTable;
class PlayerBoard;

struct CaptureInput {
    GameTable* pTable = nullptr;
    PlayerBoard* pBoards = nullptr;  // nPlayers of them, player 0 the human
    int32_t nPlayers = 0;
    int32_t nHand = -1;         // the piece in the human's hand
    bool bTakePending = false;  // T has been pressed and the human's thread has not yet asked for R
    int32_t nPace = 0;
    int32_t nHints = 0;  // the hints the human has asked for in this game
    int32_t nGame = 0;   // the game's number (Statistics::NextGame when it began)
};

// True, with *pGame filled, when nobody is half-way through a move and the game checks whole.
// The locks are held only while the ids are copied. A capture equal to pPassed, one that passed
// before, passes without the check and the win test again: both read nothing the capture lacks.
bool CaptureQuietPoint(const CaptureInput& input, SavedGame* pGame, const SavedGame* pPassed = nullptr);

// Puts the saved stock, rows and slots in place; the game must have passed CheckSavedGame and the
// boards must be fresh ones for game.m_nPlayers players. The hand's piece goes back into the
// human's lowest empty slot. The computer boards take the saved level. Sets the table's m_bDealt, so the
// frame update starts the threads: the player whose turn it is at once, the others waiting for their wake.
void RestoreSavedGame(const SavedGame& game, GameTable& table, PlayerBoard* pBoards);
