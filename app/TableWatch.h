#pragma once
// Notices, frame by frame on the main thread, what the players did at the table since the last
// look: put-downs (from the table's put-down record) and takes (the stock's count dropping once
// the deal is over). It reads only what the table already guards, so the turn threads are as they were.
#include <array>
#include <cstdint>

#include "game/PutDownRecord.h"

class GameTable;

class TableWatch {
public:
    struct Changes {
        int32_t nPutDowns = 0;
        int32_t nTakes = 0;
    };

    // A new stock: nothing put down, the stock's count as it stands.
    void Reset(const GameTable& table);
    Changes Update(const GameTable& table, int32_t nPlayers);
    // The player who put down last, -1 before the first put-down of the game, as of the last Update.
    int32_t LastPutDown() const { return m_nLastPutDown; }
    // The same as the table stands now, with what happened since the last Update: a frame's
    // drawing shows the put-down its own update made.
    int32_t LastPutDownNow(const GameTable& table, int32_t nPlayers) const;

private:
    // Takes the put-downs since anCounts into it and moves *pnLast; returns how many there were.
    static int32_t FollowPutDowns(const GameTable& table, int32_t nPlayers,
                                  std::array<size_t, kMaxPlayers>* pCounts, int32_t* pnLast);

    std::array<size_t, kMaxPlayers> m_anPutDowns{};
    uint32_t m_nRevision = 0;
    int32_t m_nRemaining = 0;
    int32_t m_nLastPutDown = -1;
};
