#pragma once
// A human player for whole headless games: it plays like the computers do.
#include "tests/app/GameDriver.h"

enum class Outcome { Won, Exhausted, Stuck };

inline int32_t HighestOccupied(PlayerBoard& board)
{
    int32_t nHighest = -1;
    for (int32_t s = 0; s < kSlotCount; ++s) {
        nHighest = board.GetSlot(s) != -1 ? s : nHighest;
    }
    return nHighest;
}

inline int32_t LowestEmpty(PlayerBoard& board)
{
    for (int32_t s = 0; s < kSlotCount; ++s) {
        if (board.GetSlot(s) == -1) {
            return s;
        }
    }
    return -1;
}

// The human plays like the computers: take, put the piece on the board, order, put the last down.
// Each step looks at the board afresh, since the human's thread moves on between frames.
inline Outcome PlayOneGame(GameDriver& game)
{
    GameApp& app = game.App();
    PlayerBoard& board = game.Board(0);
    game.Device().SetRecording(false);  // thousands of frames; only the last one is looked at
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        game.Frame();
        if (app.m_nWinner.Load() != -1) {
            return Outcome::Won;
        }
        if (app.m_bGameOver) {
            return Outcome::Exhausted;  // the human was due to take from an empty stock: the game has stopped
        }
        const int32_t nCount = board.CountPieces();
        if (app.m_Hand.m_nPiece != -1) {
            if (board.IsWaitingForPutDown() && nCount == 14) {
                game.Tap(ScanCode::R);
            } else {
                game.PutInto(LowestEmpty(board));
            }
        } else if (board.IsWaitingForTake()) {
            // An empty stock ends the game at the next frame, unless the flags still read as a take
            // just after T took its last piece: then the human's thread is about to ask for R.
            if (app.m_Table.m_nRemaining.Load() > 0) {
                game.Tap(ScanCode::T);
            }
        } else if (board.IsWaitingForPutDown() && nCount == 15) {
            game.Tap(ScanCode::O);
            game.LiftFrom(HighestOccupied(board));
        }
        std::this_thread::yield();
    }
    return Outcome::Stuck;
}
