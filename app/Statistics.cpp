#include "app/Statistics.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr const char* kStatisticsKey = "Software\\DirectX AppWizard Apps\\Dorim\\Statistics";

struct Entry {
    const char* szName;
    uint32_t PlayerCountRecord::*pnField;
};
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

std::string EntryName(const char* szName, int32_t nPlayers)
{
    return szName + std::to_string(nPlayers);
}

enum class Read { Ok, Missing, Bad };

// A value must be a 4-byte REG_DWORD; anything else is unreadable.
Read ReadDword(SettingsKey& key, const std::string& sName, uint32_t* pnValue)
{
    uint32_t anBuffer[2] = {};
    uint32_t nSize = sizeof(anBuffer);
    uint32_t nType = kValueNone;
    const Status hr = key.QueryValue(sName.c_str(), anBuffer, &nSize, &nType);
    if (hr == E_SETTING_NOT_FOUND) {
        return Read::Missing;
    }
    if (Failed(hr) || nType != kValueDword || nSize != sizeof(uint32_t)) {
        return Read::Bad;
    }
    *pnValue = anBuffer[0];
    return Read::Ok;
}
}  // namespace

size_t Statistics::IndexOf(int32_t nPlayers)
{
    assert(nPlayers >= kFewestPlayers && nPlayers <= kMostPlayers);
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
    m_aRecords = {};
    m_anWonNoHints = {};
    std::unique_ptr<SettingsKey> pKey;
    if (Failed(m_Store.CreateKey(kStatisticsKey, &pKey)) || !pKey) {
        return;
    }
    std::vector<std::string> asMissing;
    std::vector<std::string> asBad;
    for (int32_t n = kFewestPlayers; n <= kMostPlayers; ++n) {
        for (const Entry& entry : kEntries) {
            const std::string sName = EntryName(entry.szName, n);
            uint32_t nValue = 0;
            switch (ReadDword(*pKey, sName, &nValue)) {
                case Read::Ok:
                    m_aRecords[IndexOf(n)].*entry.pnField = nValue;
                    break;
                case Read::Missing:
                    asMissing.push_back(sName);
                    break;
                case Read::Bad:
                    asBad.push_back(sName);
                    break;
            }
        }
        const std::string sName = EntryName(kWonNoHints, n);
        if (ReadDword(*pKey, sName, &m_anWonNoHints[IndexOf(n)]) == Read::Bad) {
            asBad.push_back(sName);
        }
    }
    const size_t nAll = std::size(kEntries) * m_aRecords.size();
    if (asBad.empty() && (asMissing.empty() || asMissing.size() == nAll)) {
        return;  // all there, or nothing stored yet
    }
    std::string sNames;
    for (const std::vector<std::string>* pList : {&asBad, &asMissing}) {
        for (const std::string& sName : *pList) {
            sNames += (sNames.empty() ? "" : ", ") + sName;
        }
    }
    std::fprintf(stderr, "Dorim: statistics entries %s are missing or unreadable; they count from zero\n",
                 sNames.c_str());
}

void Statistics::Record(int32_t nPlayers, GameEnd end, bool bNoHints)
{
    PlayerCountRecord& record = m_aRecords[IndexOf(nPlayers)];
    ++record.nPlayed;
    switch (end) {
        case GameEnd::HumanWon:
            ++record.nWon;
            m_anWonNoHints[IndexOf(nPlayers)] += bNoHints ? 1u : 0u;
            ++record.nStreak;
            record.nBestStreak = std::max(record.nBestStreak, record.nStreak);
            break;
        case GameEnd::ComputerWon:
            ++record.nLost;
            record.nStreak = 0;
            break;
        case GameEnd::NoWinner:
            ++record.nNoWinner;
            record.nStreak = 0;
            break;
        case GameEnd::Abandoned:
            ++record.nAbandoned;
            record.nStreak = 0;
            break;
    }
    Write(nPlayers);
}

void Statistics::Clear()
{
    m_aRecords = {};
    m_anWonNoHints = {};
    for (int32_t n = kFewestPlayers; n <= kMostPlayers; ++n) {
        Write(n);
    }
}

// Closing the key writes the store's file at once (atomically, in the desktop store).
void Statistics::Write(int32_t nPlayers)
{
    std::unique_ptr<SettingsKey> pKey;
    if (Failed(m_Store.CreateKey(kStatisticsKey, &pKey)) || !pKey) {
        return;
    }
    const PlayerCountRecord& record = m_aRecords[IndexOf(nPlayers)];
    for (const Entry& entry : kEntries) {
        const uint32_t nValue = record.*entry.pnField;
        pKey->SetValue(EntryName(entry.szName, nPlayers).c_str(), kValueDword, &nValue, sizeof(nValue));
    }
    const uint32_t nNoHints = m_anWonNoHints[IndexOf(nPlayers)];
    pKey->SetValue(EntryName(kWonNoHints, nPlayers).c_str(), kValueDword, &nNoHints, sizeof(nNoHints));
}
