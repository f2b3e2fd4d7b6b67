#pragma once
// The put-down of a computer player's turn, chosen by its board's level.
#include <cstdint>

class PlayerBoard;
class PutDownRecord;

// Classic: Order(), then PutDownLast(). Strong: the BoardEvaluator's choice from the board and the
// pieces put down so far, then the rest laid out so that the win test sees a win when there is
// one (ordered as Classic orders otherwise). A board that does not hold 15 puts nothing down but
// is arranged all the same. The put-down is added to record; returns its id, or -1.
int32_t ComputerPutDown(PlayerBoard& board, PutDownRecord& record);
