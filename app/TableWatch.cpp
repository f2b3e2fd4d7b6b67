#include "app/TableWatch.h"

#include "game/GameTable.h"

void TableWatch::Reset(const GameTable& table)
{
    m_anPutDowns.fill(0);
    m_nRevision = table.m_PutDowns.Revision();
    m_nRemaining = table.m_nRemaining.Load();
    m_nLastPutDown = -1;
}

TableWatch::Changes TableWatch::Update(const GameTable& table, int32_t nPlayers)
{
    Changes changes;
    const uint32_t nRevision = table.m_PutDowns.Revision();
    if (nRevision != m_nRevision) {
        m_nRevision = nRevision;
        // Several players may have put down since the last frame: the last of them in turn
        // order after the one who put down last before.
        const int32_t nFirst = m_nLastPutDown + 1;
        for (int32_t k = 0; k < nPlayers; ++k) {
            const int32_t nPlayer = (nFirst + k) % nPlayers;
            const size_t nCount = table.m_PutDowns.Ids(nPlayer).size();
            if (nCount > m_anPutDowns[nPlayer]) {
                changes.nPutDowns += static_cast<int32_t>(nCount - m_anPutDowns[nPlayer]);
                m_nLastPutDown = nPlayer;
            }
            m_anPutDowns[nPlayer] = nCount;
        }
    }
    const int32_t nRemaining = table.m_nRemaining.Load();
    // Before the first put-down the stock drops only by the deal's batches.
    if (nRemaining < m_nRemaining && m_nLastPutDown != -1) {
        changes.nTakes = m_nRemaining - nRemaining;
    }
    m_nRemaining = nRemaining;
    return changes;
}
