#pragma once
// The pieces each player has put down, in put-down order. They are out of the game: the rules never
// read this record; the table's rows, the sounds, the save and a computer's knowledge of what lies
// face up do. Every member is safe to call from any thread.
#include <cstdint>
#include <mutex>
#include <vector>

constexpr int32_t kMaxPlayers = 4;

class PutDownRecord {
public:
    PutDownRecord() = default;
    PutDownRecord(const PutDownRecord& other);
    PutDownRecord& operator=(const PutDownRecord& other);

    void Add(int32_t nPlayer, int32_t nId);  // a player outside 0..3 or a non-piece id is ignored
    void Clear();
    std::vector<int32_t> Ids(int32_t nPlayer) const;  // empty for an index outside 0..3
    std::vector<int32_t> AllIds() const;              // every player's, player 0 first
    int32_t Last(int32_t nPlayer) const;              // the latest put-down, or -1
    int32_t Count() const;                            // of all players
    // Grows by one with every Add and Clear, so a reader can tell that something changed.
    uint32_t Revision() const;

    std::mutex& GetMutex() const { return m_Mutex; }

private:
    template <typename T>
    friend void CopyConstructGuarded(T&, const T&);
    template <typename T>
    friend T& AssignGuarded(T&, const T&);
    void CopyFrom(const PutDownRecord& other);  // without locking: the callers hold the locks

    mutable std::mutex m_Mutex;
    std::vector<int32_t> m_anIds[kMaxPlayers];
    uint32_t m_nRevision = 0;
};
