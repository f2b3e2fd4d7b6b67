#pragma once
// Whole games without threads or pauses, every seat a computer, for measuring computer levels.
// The moves are the turn threads' own, in their order: the two dealing turns of every player
// (a computer orders its board after the second), the starting player's opening put-down, then a
// take and a put-down per player in turn, the win test after each. The take that empties the stock
// is lost and stops its taker; every other player in turn then finds the stock empty and stops,
// and the game ends when the turn comes back to the first who stopped.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/ComputerLevel.h"
#include "game/GameTable.h"
#include "game/PlayerBoard.h"

// Where a seeded game's stock comes from.
enum class StockSource {
    Uniform,  // every order of the 106 pieces equally likely
    Shuffle   // the game's own Shuffle, with the clock's millisecond standing still at a seeded value
};

struct GameResult {
    int32_t nWinner = -1;   // -1: the stock ran out
    int32_t nStopper = -1;  // who made the take that emptied the stock, -1 when somebody won first
    int32_t nTakes = 0;     // pieces taken from the stock after dealing, the lost one included
};

class SimulatedGame {
public:
    // One board per seat, seat 0 starting; a table of bare pieces.
    explicit SimulatedGame(const std::vector<ComputerLevel>& aSeats);

    // A new stock for game nSeed and the opening animation, run at once.
    void Deal(uint64_t nSeed, StockSource source);
    // Plays the dealt table to its end. g_pTable points at this game's table meanwhile.
    GameResult Play();

    std::unique_ptr<GameTable> m_pTable;
    std::vector<PlayerBoard> m_aBoards;

private:
    bool Won(PlayerBoard& board);
};

// What a series of games came to.
struct MatchTally {
    int32_t nGames = 0;
    int32_t nStockOuts = 0;
    int32_t nStrongWins = 0;
    std::array<int32_t, kMaxPlayers> anSeatWins{};
    int32_t Won() const { return nGames - nStockOuts; }
};

// nGames games of nPlayers seats, nStrong of them Strong and the rest Classic. The Strong seats
// turn with the game number (game g: seats g, g + 1, ... mod nPlayers) so that no level keeps the
// starting seat. Game g is dealt from seed (nSeed << 32) + g.
MatchTally PlayMatch(int32_t nPlayers, int32_t nStrong, int32_t nGames, uint64_t nSeed, StockSource source);
