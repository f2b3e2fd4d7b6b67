#pragma once
// The player's record for each player count (2, 3, 4), kept in the settings store under the game's
// key's subkey "Statistics" as REG_DWORD values "Played2", "Won2", "Lost2", "NoWinner2",
// "Abandoned2", "Streak2", "BestStreak2", "WonNoHints2", the games against each level of computer
// "PlayedClassic2", "WonClassic2", "PlayedStrong2", "WonStrong2", and the same with 3 and 4, and
// "LastGame", the number of the last game counted. Every end of a game is written at once, its
// count and its game's number in one write, so a kill right after it loses nothing, and a saved
// game whose number is counted already is known to be over. Main thread only, as the store is.
#include <array>
#include <cstdint>

#include "game/ComputerLevel.h"
#include "platform/Settings.h"

enum class GameEnd { HumanWon, ComputerWon, NoWinner, Abandoned };

struct PlayerCountRecord {
    uint32_t nPlayed = 0;  // every game that ended, abandoned ones included
    uint32_t nWon = 0;     // by the human
    uint32_t nLost = 0;    // won by a computer
    uint32_t nNoWinner = 0;
    uint32_t nAbandoned = 0;
    uint32_t nStreak = 0;  // the human's wins in a row up to now
    uint32_t nBestStreak = 0;

    bool operator==(const PlayerCountRecord& other) const = default;
};

// The games against one level of computer, abandoned ones included, and the human's wins of them.
struct LevelRecord {
    uint32_t nPlayed = 0;
    uint32_t nWon = 0;

    bool operator==(const LevelRecord& other) const = default;
};

class Statistics {
public:
    static constexpr int32_t kFewestPlayers = 2;
    static constexpr int32_t kMostPlayers = 4;

    explicit Statistics(SettingsStore& store) : m_Store(store) {}

    // Reads every entry. A missing or unreadable entry counts from zero, and one stderr line names
    // them; a player count with no entries at all has never been counted and is no fault. Before an
    // unreadable value can be written over, the store keeps the settings as read; when it cannot,
    // nothing is written this run. The other entries keep their values.
    void Load();
    // Counts the end of a game of nPlayers players and writes that count's entries now. A win of
    // the human's that asked for no hint (bNoHints) also counts as won without hints.
    // level: how the game's computers played. A count at its largest value stays there.
    void Record(int32_t nPlayers, GameEnd end, bool bNoHints = false,
                ComputerLevel level = ComputerLevel::Classic);
    // The same for the game numbered nGame (NextGame when it began), which is then counted.
    void Record(int32_t nPlayers, GameEnd end, bool bNoHints, ComputerLevel level, int32_t nGame);
    // The number of the last game counted (0 before the first), and the number a game dealt now
    // takes: every game has its own, and the one in progress is always above the last counted.
    int32_t LastCounted() const { return m_nLastGame; }
    int32_t NextGame() const;
    // Every count back to zero, written now.
    void Clear();
    // The record of 2, 3 or 4 players.
    const PlayerCountRecord& For(int32_t nPlayers) const;
    // The human's wins of 2, 3 or 4 players without a hint asked for.
    int32_t WonWithoutHints(int32_t nPlayers) const;
    // The games of 2, 3 or 4 players against computers of that level.
    const LevelRecord& ForLevel(int32_t nPlayers, ComputerLevel level) const;

private:
    void Write(int32_t nPlayers);
    static size_t IndexOf(int32_t nPlayers);

    SettingsStore& m_Store;
    std::array<PlayerCountRecord, kMostPlayers - kFewestPlayers + 1> m_aRecords{};
    // Kept beside the records: stores from before hints were counted lack it, and that is no fault.
    std::array<uint32_t, kMostPlayers - kFewestPlayers + 1> m_anWonNoHints{};
    // Kept beside them likewise; by ComputerLevel within a player count.
    std::array<std::array<LevelRecord, 2>, kMostPlayers - kFewestPlayers + 1> m_aLevels{};
    bool m_bMayWrite = true;  // false when an unreadable value could not be kept
    int32_t m_nLastGame = 0;
};
