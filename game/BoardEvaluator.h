#pragma once
// How close a player's pieces stand to a winning board, judged only from what that player knows:
// its own pieces and the pieces that lie face up on the table (everybody's put-downs). The strong
// computer player and the human's hint both ask it; it never sees the stock or another board.
//
// Design. A board of 14 wins when its pieces split into groups, each a run (one colour, values
// following each other, 13 followed by 1) or a set (one value), every group at least 3 long and at
// least one of them a run. A joker stands in for any one missing piece. The evaluator searches the
// ways of splitting the pieces into such groups, complete or still short of pieces, with the rest
// left over. Every leftover is a piece the board must still swap for one it takes from the stock,
// so the board is
//   missing = leftovers (of the 14) = the pieces it must still take,
// provided the short groups can be completed with that many takes (held jokers fill the dearest
// gaps; a take that fills no gap extends some group). Among splits with the fewest missing pieces
// the one with the lowest cost wins, where each piece still wanted costs 1 / (its unseen copies +
// the unseen jokers): a gap only one unseen copy can fill is dearer than one eight can. Unseen
// means neither on the own board nor put down; stock and other boards are one unknown pool.
// Of 15 pieces, the piece to put down is a leftover of the best split of all 15 into 14 kept and
// one or more leftovers; among its leftovers, the piece with the fewest unseen or own neighbours
// (same colour within two values, same value) goes. A split that wins now is laid out and checked
// with the win test itself before it is believed, so "0 missing" always means a layout that wins:
// runs first, then sets, one empty slot after each group; in a run a joker fills a gap of one
// and the jokers for its ends stand in front of it; in a set the jokers follow its pieces.
// The search visits the pieces in colour and value order, tries 0 missing pieces, then 1, and so
// on, and bounds itself by the cheapest split found so far and by a budget of visits, so that a
// turn costs under a millisecond (bench/game/StrongTurn.cpp).
#include <cstdint>
#include <optional>
#include <vector>

#include "game/PieceRules.h"
#include "game/WinTest.h"

class BoardEvaluator {
public:
    // The piece of anIds (normally 15) to put down so that the rest stand closest to a win, given
    // the pieces put down so far (anSeen). Returns one of anIds; -1 only for an empty anIds.
    static int32_t ChoosePutDown(const std::vector<int32_t>& anIds, const std::vector<int32_t>& anSeen);
    // The fewest pieces a board of 14 must still take, each in place of one of its own, to win;
    // 0 when ArrangeForWin finds a winning layout now. kNeverWins when no split is possible at all.
    // On the rare board that exhausts the search's budget, the smallest count it could not rule out.
    static int32_t MissingForWin(const std::vector<int32_t>& anIds, const std::vector<int32_t>& anSeen);
    // A layout of exactly these pieces that the win test accepts, if the evaluator finds one.
    static std::optional<SlotLayout> ArrangeForWin(const std::vector<int32_t>& anIds);
    // anIds without nPutDown laid out to win, with nPutDown standing alone after the last group:
    // once it is put down, the board wins. Empty when the rest cannot win.
    static std::optional<SlotLayout> ArrangeForWinAfterPutDown(const std::vector<int32_t>& anIds,
                                                               int32_t nPutDown);

    static constexpr int32_t kNeverWins = kBoardPieces;  // every piece of the board replaced
};
