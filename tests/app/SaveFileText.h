/*
 * Builds a two-player game with empty boards, and reads a file back as text for comparing.
 */
#pragma once
// What the tests of the saved game's file write and read back.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "game/SavedGame.h"

inline SavedGame SmallGame()
{
    SavedGame game;
    game.m_nPlayers = 2;
    game.m_aBoards.resize(2);
    for (auto& board : game.m_aBoards) {
        board.fill(kNoPiece);
    }
    return game;
}

inline std::string ReadAll(const std::string& sPath)
{
    // Binary mode keeps line ends exactly as stored.
    std::ifstream in(sPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline int LineCount(const std::string& sText)
{
    // Counts newlines, so an unterminated last line is not included.
    return static_cast<int>(std::count(sText.begin(), sText.end(), '\n'));
}
