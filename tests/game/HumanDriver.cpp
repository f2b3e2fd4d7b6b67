/*
 * Each Step() makes at most one move for player 0, so a full turn needs two calls: one takes a
 * piece into m_nHand, and a later one, once the board asks for the put-down, gives a piece away.
 * Both moves end in WakePlayer(0), because the player's own thread carries the turn on.
 */
#include "tests/game/HumanDriver.h"

#include "game/PlayerBoard.h"
#include "game/TurnThreads.h"

HumanDriver::Action HumanDriver::Step()
{
    if (m_Board.IsWaitingForTake() && m_nHand == -1 && m_Table.m_nRemaining > 0) {
        m_nHand = m_Table.TakeNext();
        WakePlayer(0);
        return Action::Took;
    }
    if (!m_Board.IsWaitingForPutDown()) {
        return Action::None;
    }
    std::lock_guard<std::recursive_mutex> lock(m_Board.GetMutex());
    if (m_nHand != -1) {
        for (int32_t s = 0; s < kSlotCount; ++s) {
            if (m_Board.GetSlot(s) == kNoPiece) {
                m_Board.SetSlot(s, m_nHand);
                m_Board.PlacePiece(m_nHand, s);
                m_nHand = -1;
                break;
            }
        }
    }
    // Until the player's thread wakes, the flags can still ask for a put-down already made; the 14
    // pieces left then stop a second one.
    if (m_Board.CountPieces() != 15) {
        return Action::None;
    }
    m_Board.Order();
    for (int32_t s = kSlotCount - 1; s >= 0; --s) {
        if (m_Board.GetSlot(s) != kNoPiece) {
            m_nHand = m_Board.GetSlot(s);
            m_Board.SetSlot(s, kNoPiece);
            break;
        }
    }
    // R: with 14 on the board the hand's piece leaves the game.
    if (m_Board.CountPieces() == 14 && m_nHand != -1) {
        m_anPutDown.push_back(m_nHand);
        m_Table.m_PutDowns.Add(0, m_nHand);
        m_nHand = -1;
        WakePlayer(0);
        return Action::PutDown;
    }
    return Action::None;
}
