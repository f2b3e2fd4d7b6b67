#pragma once
// A two-player saved game laid out by the pieces' names, for the tests that start from one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/SavedGame.h"
#include "tests/game/PieceNotation.h"

// A two-player game at the human's put-down (15 pieces) or take (14), the human's pieces in slots
// 0.. in the order given, the rows as given (the same count each, so it is the human's turn), the
// computer holding the next 14 unused pieces and the stock the rest.
inline SavedGame TwoPlayerGame(SavedStep step, const std::string& sHuman, const std::string& sRow0,
                               const std::string& sRow1, ComputerLevel computers = ComputerLevel::Classic)
{
    const std::vector<int32_t> anAll = ParseSlots(sHuman + " " + sRow0 + " " + sRow1);
    const size_t nHuman = ParseSlots(sHuman).size();
    const size_t nRow0 = ParseSlots(sRow0).size();
    SavedGame game;
    game.m_nPlayers = 2;
    game.m_Step = step;
    game.m_Computers = computers;
    game.m_aBoards.assign(2, {});
    game.m_aBoards[0].fill(kNoPiece);
    game.m_aBoards[1].fill(kNoPiece);
    std::copy(anAll.begin(), anAll.begin() + static_cast<ptrdiff_t>(nHuman), game.m_aBoards[0].begin());
    game.m_aRows[0].assign(anAll.begin() + static_cast<ptrdiff_t>(nHuman),
                           anAll.begin() + static_cast<ptrdiff_t>(nHuman + nRow0));
    game.m_aRows[1].assign(anAll.begin() + static_cast<ptrdiff_t>(nHuman + nRow0), anAll.end());
    game.m_anOrder.fill(kNoPiece);
    size_t nComputer = 0;
    for (int32_t nId = 0; nId < kPieceCount; ++nId) {
        if (std::find(anAll.begin(), anAll.end(), nId) != anAll.end()) {
            continue;
        }
        if (nComputer < 14) {
            game.m_aBoards[1][nComputer++] = nId;
        } else {
            game.m_anOrder[static_cast<size_t>(game.m_nRemaining++)] = nId;
        }
    }
    std::string sWhy;
    EXPECT_TRUE(CheckSavedGame(game, &sWhy)) << sWhy;
    return game;
}
