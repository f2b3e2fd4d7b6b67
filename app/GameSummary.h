#pragma once
// The panel that sums a finished game up: who won (or that the stock ran out), the winning board's
// groups in words as the win test read them, the rounds played, and how to play again. Pure.
#include <cstdint>
#include <string>
#include <vector>

#include "game/WinTest.h"

struct GameResult {
    int32_t nWinner = -1;       // 0 the human, 1..3 a computer, -1 nobody (the stock ran out)
    SlotLayout winningBoard{};  // the winner's slots; unused without a winner
    int32_t nRounds = 0;
};

std::vector<std::string> GameSummaryLines(const GameResult& result);

// One group of a winning board in words: "Run: red 1 2 3", "Set of 7s: amber, blue, black", or
// each piece named when the group's pieces share no colour or value ("Set: red 1, joker, red 5").
std::string GroupWords(const std::vector<int32_t>& anIds, bool bRun);
