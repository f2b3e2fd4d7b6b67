#pragma once
// Plays the human's part as the frame update does: T when player 0 may take, and at the
// put-down the hand's piece goes onto the board, O orders it, and the highest piece is lifted and
// put down (R). Call Step() from a polling loop.
#include <cstdint>
#include <vector>

class GameTable;
class PlayerBoard;

class HumanDriver {
public:
    HumanDriver(GameTable& table, PlayerBoard& board) : m_Table(table), m_Board(board) {}

    enum class Action { None, Took, PutDown };
    Action Step();

    int32_t m_nHand = -1;  // the piece the hand carries
    std::vector<int32_t> m_anPutDown;

private:
    GameTable& m_Table;
    PlayerBoard& m_Board;
};
