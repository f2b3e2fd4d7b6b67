#pragma once
// The put-down pieces on their way to their rows and lying there. Main thread only: once a frame it
// follows the table's record of put-downs, starts a short move for every id that is new there from
// wherever its piece is at that moment (a computer's slot, the human's hand), and places and draws
// exactly the recorded pieces. Nobody else moves a piece once it is put down, so the writes here
// meet no worker thread's; the record is emptied, before any dealing starts, by every new stock.
#include <cstdint>
#include <vector>

#include "game/GameTable.h"
#include "platform/Device.h"
#include "view/PutDownRows.h"

class PutDownMoves {
public:
    static constexpr double kMoveMilliseconds = 300.0;  // at a time scale of 1

    // Catches up with the table's record at dNowMs (a steady clock). A new id's move lasts dMoveMs
    // (0: it lands at once). A player's list that no longer begins with what was followed (a new
    // stock) is followed afresh.
    void Follow(GameTable& table, double dNowMs, double dMoveMs);
    // Puts every followed piece where its move has it at dNowMs and draws it.
    Status Draw(Device* pDevice, GameTable& table, double dNowMs);
    // Forgets every row; the next Follow starts from the record as it is then.
    void Clear();
    int32_t Count() const;
    bool IsMoving(double dNowMs) const;

private:
    struct Move {
        int32_t nId = -1;
        PiecePose from;
        double dStartMs = 0.0;
        double dMoveMs = 0.0;
    };
    static PiecePose PoseAt(const Move& move, const PiecePose& to, double dNowMs);

    std::vector<Move> m_aMoves[kMaxPlayers];
    uint32_t m_nRevision = 0;
    bool m_bFollowing = false;  // m_nRevision is the revision last followed
};
