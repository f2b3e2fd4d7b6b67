/*
 * Keeps a growing list of piece ids for each player and one revision counter, under a single
 * mutex. Add and Clear change both in one locked step, so a reader never sees a new revision with
 * old lists. The readers return copies or numbers, which stay valid after the lock is gone.
 */
#include "game/PutDownRecord.h"

#include "core/GuardedCopy.h"
#include "game/PieceRules.h"

namespace {
bool IsPlayer(int32_t nPlayer)
{
    return nPlayer >= 0 && nPlayer < kMaxPlayers;
}
}  // namespace

PutDownRecord::PutDownRecord(const PutDownRecord& other)
{
    CopyConstructGuarded(*this, other);
}

PutDownRecord& PutDownRecord::operator=(const PutDownRecord& other)
{
    return AssignGuarded(*this, other);
}

void PutDownRecord::CopyFrom(const PutDownRecord& other)
{
    for (int32_t p = 0; p < kMaxPlayers; ++p) {
        m_anIds[p] = other.m_anIds[p];
    }
    // Copied as it is, so an assignment can make the number go down; a reader should test for a
    // different revision, not a higher one.
    m_nRevision = other.m_nRevision;
}

void PutDownRecord::Add(int32_t nPlayer, int32_t nId)
{
    // An ignored call leaves the revision alone. A repeated id is not looked for and would be
    // stored twice.
    if (!IsPlayer(nPlayer) || !IsPieceId(nId)) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_anIds[nPlayer].push_back(nId);
    ++m_nRevision;
}

void PutDownRecord::Clear()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (std::vector<int32_t>& anIds : m_anIds) {
        anIds.clear();
    }
    // Counts as a change even when the lists were already empty.
    ++m_nRevision;
}

std::vector<int32_t> PutDownRecord::Ids(int32_t nPlayer) const
{
    if (!IsPlayer(nPlayer)) {
        return {};
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_anIds[nPlayer];
}

std::vector<int32_t> PutDownRecord::AllIds() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<int32_t> anAll;
    for (const std::vector<int32_t>& anIds : m_anIds) {
        anAll.insert(anAll.end(), anIds.begin(), anIds.end());
    }
    return anAll;
}

int32_t PutDownRecord::Last(int32_t nPlayer) const
{
    if (!IsPlayer(nPlayer)) {
        return -1;
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_anIds[nPlayer].empty() ? -1 : m_anIds[nPlayer].back();
}

int32_t PutDownRecord::Count() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    size_t nCount = 0;
    for (const std::vector<int32_t>& anIds : m_anIds) {
        nCount += anIds.size();
    }
    return static_cast<int32_t>(nCount);
}

uint32_t PutDownRecord::Revision() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nRevision;
}
