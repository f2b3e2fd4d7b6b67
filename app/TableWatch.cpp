#include "app/TableWatch.h"

#include "game/GameTable.h"

void TableWatch::Reset(const GameTable& table)
{
    m_anPutDowns.fill(0);
    m_nRevision = table.m_PutDowns.Revision();
    m_nRemaining = table.m_nRemaining.Load();
    m_nLastPutDown = -1;
}

int32_t TableWatch::FollowPutDowns(const GameTable& table, int32_t nPlayers,
                                   std::array<size_t, kMaxPlayers>* pCounts, int32_t* pnLast)
{
    // Several players may have put down since the last look: the last of them in turn order
    // after the one who put down last before.
    int32_t nPutDowns = 0;
    const int32_t nFirst = *pnLast + 1;
    for (int32_t k = 0; k < nPlayers; ++k) {
        const int32_t nPlayer = (nFirst + k) % nPlayers;
        const size_t nCount = table.m_PutDowns.Ids(nPlayer).size();
        size_t& nKnown = (*pCounts)[static_cast<size_t>(nPlayer)];
        if (nCount > nKnown) {
            nPutDowns += static_cast<int32_t>(nCount - nKnown);
            *pnLast = nPlayer;
        }
        nKnown = nCount;
    }
    return nPutDowns;
}

int32_t TableWatch::LastPutDownNow(const GameTable& table, int32_t nPlayers) const
{
    if (table.m_PutDowns.Revision() == m_nRevision) {
        return m_nLastPutDown;
    }
    std::array<size_t, kMaxPlayers> anCounts = m_anPutDowns;
    int32_t nLast = m_nLastPutDown;
    FollowPutDowns(table, nPlayers, &anCounts, &nLast);
    return nLast;
}

TableWatch::Changes TableWatch::Update(const GameTable& table, int32_t nPlayers)
{
    Changes changes;
    const uint32_t nRevision = table.m_PutDowns.Revision();
    if (nRevision != m_nRevision) {
        m_nRevision = nRevision;
        changes.nPutDowns = FollowPutDowns(table, nPlayers, &m_anPutDowns, &m_nLastPutDown);
    }
    const int32_t nRemaining = table.m_nRemaining.Load();
    // Before the first put-down the stock drops only by the deal's batches.
    if (nRemaining < m_nRemaining && m_nLastPutDown != -1) {
        changes.nTakes = m_nRemaining - nRemaining;
    }
    m_nRemaining = nRemaining;
    return changes;
}
