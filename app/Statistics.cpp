/*
 * Keeps the counts of ended games in memory and mirrors them to the settings store, one set for
 * each player count. Load fills the arrays and decides whether writing is allowed; Record raises
 * the counts of one player count and has Write store them, and Clear zeroes and stores them all.
 * Load has to run before the first Record, or counts that started at zero would be written over
 * the stored ones. The arrays are indexed through IndexOf, and Load and Write build the stored
 * names with the same helpers.
 */
#include "app/Statistics.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/StoredValue.h"

namespace {
constexpr const char* kStatisticsKey = "Software\\DirectX AppWizard Apps\\Dorim\\Statistics";

struct Entry {
    const char* szName;
    uint32_t PlayerCountRecord::*pnField;
};
// Load and Write both walk this table, so a row added here is read and stored with no other
// change. Stores that already hold some entries of a player count will then have the new one
// reported as missing.
constexpr Entry kEntries[] = {
    {"Played", &PlayerCountRecord::nPlayed},
    {"Won", &PlayerCountRecord::nWon},
    {"Lost", &PlayerCountRecord::nLost},
    {"NoWinner", &PlayerCountRecord::nNoWinner},
    {"Abandoned", &PlayerCountRecord::nAbandoned},
    {"Streak", &PlayerCountRecord::nStreak},
    {"BestStreak", &PlayerCountRecord::nBestStreak},
};

constexpr const char* kWonNoHints = "WonNoHints";
constexpr const char* kLastGame = "LastGame";

// "PlayedClassic", "WonStrong": the entries of the games against one level.
std::string LevelEntryName(const char* szWhat, ComputerLevel level)
{
    // The level's name becomes part of the stored name, so renaming a level would leave its old
    // counts unread.
    return std::string(szWhat) + ComputerLevelName(level);
}

// A level's value is also its index into the inner array of m_aLevels, which has two places; a
// third level needs a wider array as well as an entry here.
constexpr ComputerLevel kLevels[] = {ComputerLevel::Classic, ComputerLevel::Strong};

std::string EntryName(const char* szName, int32_t nPlayers)
{
    return szName + std::to_string(nPlayers);
}

// "Won3, Lost2 (unreadable)"; "" for no names.
std::string JoinNames(const std::vector<std::string>& asNames, const char* szWhat)
{
    std::string sNames;
    for (const std::string& sName : asNames) {
        sNames += (sNames.empty() ? "" : ", ") + sName;
    }
    return sNames.empty() ? sNames : sNames + " (" + szWhat + ")";
}

// Counts stop at their largest value instead of wrapping round to 0.
void Count(uint32_t* pnCount)
{
    *pnCount += *pnCount < UINT32_MAX ? 1u : 0u;
}

}  // namespace

size_t Statistics::IndexOf(int32_t nPlayers)
{
    assert(nPlayers >= kFewestPlayers && nPlayers <= kMostPlayers);
    // Players 2, 3 and 4 give 0, 1 and 2. Where asserts are compiled out, the clamp keeps the
    // index inside the arrays: 7 players would count as 4.
    return static_cast<size_t>(std::clamp(nPlayers, kFewestPlayers, kMostPlayers) - kFewestPlayers);
}

const PlayerCountRecord& Statistics::For(int32_t nPlayers) const
{
    return m_aRecords[IndexOf(nPlayers)];
}

int32_t Statistics::WonWithoutHints(int32_t nPlayers) const
{
    return static_cast<int32_t>(m_anWonNoHints[IndexOf(nPlayers)]);
}

void Statistics::Load()
{
    // Everything is reset first, so a second Load keeps nothing of the one before, not even a ban
    // on writing.
    m_aRecords = {};
    m_anWonNoHints = {};
    m_aLevels = {};
    m_bMayWrite = true;
    m_nLastGame = 0;
    std::unique_ptr<SettingsKey> pKey = m_Store.OpenKey(kStatisticsKey);
    if (!pKey) {
        return;
    }
    std::vector<std::string> asMissing;
    std::vector<std::string> asBad;
    for (int32_t n = kFewestPlayers; n <= kMostPlayers; ++n) {
        std::vector<std::string> asMissingOfCount;
        for (const Entry& entry : kEntries) {
            const std::string sName = EntryName(entry.szName, n);
            uint32_t nValue = 0;
            switch (ReadDword(*pKey, sName.c_str(), &nValue)) {
                case StoredRead::Ok:
                    m_aRecords[IndexOf(n)].*entry.pnField = nValue;
                    break;
                case StoredRead::Missing:
                    asMissingOfCount.push_back(sName);
                    break;
                case StoredRead::Bad:
                    asBad.push_back(sName);
                    break;
            }
        }
        // A count whose games were never counted has no entries at all, and that is no fault.
        if (asMissingOfCount.size() < std::size(kEntries)) {
            // With Played3 stored and the other six gone, six names are reported; with all seven
            // gone, none.
            asMissing.insert(asMissing.end(), asMissingOfCount.begin(), asMissingOfCount.end());
        }
        const std::string sName = EntryName(kWonNoHints, n);
        if (ReadDword(*pKey, sName.c_str(), &m_anWonNoHints[IndexOf(n)]) == StoredRead::Bad) {
            asBad.push_back(sName);
        }
        for (ComputerLevel level : kLevels) {
            LevelRecord& record = m_aLevels[IndexOf(n)][static_cast<size_t>(level)];
            for (auto [szWhat, pnField] :
                 {std::pair{"Played", &LevelRecord::nPlayed}, std::pair{"Won", &LevelRecord::nWon}}) {
                const std::string sLevelName = EntryName(LevelEntryName(szWhat, level).c_str(), n);
                if (ReadDword(*pKey, sLevelName.c_str(), &(record.*pnField)) == StoredRead::Bad) {
                    // Puts the count at zero whatever the failed read left in the field, as the
                    // message below says.
                    record.*pnField = 0;
                    asBad.push_back(sLevelName);
                }
            }
        }
    }
    uint32_t nLastGame = 0;
    // The number is stored unsigned but used as int32_t, so one above INT32_MAX is treated as
    // unreadable and m_nLastGame stays 0.
    if (ReadDword(*pKey, kLastGame, &nLastGame) == StoredRead::Bad || nLastGame > INT32_MAX) {
        asBad.push_back(kLastGame);
    } else {
        m_nLastGame = static_cast<int32_t>(nLastGame);
    }
    // Lets go of the key now, so that it is no longer open when KeepAsRead runs below.
    pKey.reset();
    if (asBad.empty() && asMissing.empty()) {
        return;
    }
    // With Won3 unreadable and Lost2 missing the line begins "Dorim: statistics entries Won3
    // (unreadable), Lost2 (missing) count from zero".
    std::string sLine = "Dorim: statistics entries " + JoinNames(asBad, "unreadable");
    sLine += (asBad.empty() || asMissing.empty() ? "" : ", ") + JoinNames(asMissing, "missing");
    sLine += " count from zero";
    // A value of the wrong type or size is the player's data all the same: the settings as read
    // are kept before the first count is written over it.
    if (!asBad.empty()) {
        std::string sKept;
        std::string sWhy;
        if (Succeeded(m_Store.KeepAsRead(&sKept, &sWhy))) {
            sLine += "; the settings as read are kept as " + sKept;
        } else {
            // Counting goes on in memory and the page shows it, but Write now returns at once,
            // which leaves the unreadable value in the store as it is.
            m_bMayWrite = false;
            sLine +=
                "; the settings as read cannot be kept (" + sWhy + "), so statistics are not saved this run";
        }
    }
    std::fprintf(stderr, "%s\n", sLine.c_str());
}

int32_t Statistics::NextGame() const
{
    // Stays at the largest number, since adding one there would overflow.
    return m_nLastGame < INT32_MAX ? m_nLastGame + 1 : m_nLastGame;
}

void Statistics::Record(int32_t nPlayers, GameEnd end, bool bNoHints, ComputerLevel level)
{
    Record(nPlayers, end, bNoHints, level, NextGame());
}

void Statistics::Record(int32_t nPlayers, GameEnd end, bool bNoHints, ComputerLevel level, int32_t nGame)
{
    // A game with a lower number than the last one counted must not pull the number back, or later
    // games would be given numbers already used.
    m_nLastGame = std::max(m_nLastGame, nGame);
    PlayerCountRecord& record = m_aRecords[IndexOf(nPlayers)];
    Count(&record.nPlayed);
    LevelRecord& levelRecord = m_aLevels[IndexOf(nPlayers)][static_cast<size_t>(level)];
    Count(&levelRecord.nPlayed);
    if (end == GameEnd::HumanWon) {
        Count(&levelRecord.nWon);
    }
    switch (end) {
        case GameEnd::HumanWon:
            Count(&record.nWon);
            if (bNoHints) {
                Count(&m_anWonNoHints[IndexOf(nPlayers)]);
            }
            Count(&record.nStreak);
            // Compared after the streak has been raised: a fifth win in a row on a best of 4 makes
            // both 5.
            record.nBestStreak = std::max(record.nBestStreak, record.nStreak);
            break;
        case GameEnd::ComputerWon:
            Count(&record.nLost);
            record.nStreak = 0;
            break;
        case GameEnd::NoWinner:
            Count(&record.nNoWinner);
            record.nStreak = 0;
            break;
        case GameEnd::Abandoned:
            Count(&record.nAbandoned);
            record.nStreak = 0;
            break;
    }
    Write(nPlayers);
}

void Statistics::Clear()
{
    // m_nLastGame is left alone on purpose of the numbering: after game 12 the next is still 13,
    // and a saved game that was counted before the clearing is still known as counted.
    m_aRecords = {};
    m_anWonNoHints = {};
    m_aLevels = {};
    for (int32_t n = kFewestPlayers; n <= kMostPlayers; ++n) {
        Write(n);
    }
}

// Closing the key writes the store's file at once (atomically, in the desktop store).
void Statistics::Write(int32_t nPlayers)
{
    if (!m_bMayWrite) {
        return;
    }
    const std::unique_ptr<SettingsKey> pKey = m_Store.OpenKey(kStatisticsKey);
    if (!pKey) {
        return;
    }
    const PlayerCountRecord& record = m_aRecords[IndexOf(nPlayers)];
    for (const Entry& entry : kEntries) {
        WriteDword(*pKey, EntryName(entry.szName, nPlayers).c_str(), record.*entry.pnField);
    }
    WriteDword(*pKey, EntryName(kWonNoHints, nPlayers).c_str(), m_anWonNoHints[IndexOf(nPlayers)]);
    for (ComputerLevel level : kLevels) {
        const LevelRecord& levelRecord = m_aLevels[IndexOf(nPlayers)][static_cast<size_t>(level)];
        WriteDword(*pKey, EntryName(LevelEntryName("Played", level).c_str(), nPlayers).c_str(),
                   levelRecord.nPlayed);
        WriteDword(*pKey, EntryName(LevelEntryName("Won", level).c_str(), nPlayers).c_str(),
                   levelRecord.nWon);
    }
    // Written through the same open key as the counts, so that closing it at the end of this
    // method stores them together.
    WriteDword(*pKey, kLastGame, static_cast<uint32_t>(m_nLastGame));
}

const LevelRecord& Statistics::ForLevel(int32_t nPlayers, ComputerLevel level) const
{
    return m_aLevels[IndexOf(nPlayers)][static_cast<size_t>(level)];
}
