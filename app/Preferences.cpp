/*
 * Keeps the player's choices as an array of integers indexed by Preference, with one table giving
 * each its stored name, range and default. The constructor fills in the defaults, Load replaces
 * them with what the store holds, and Set changes the value in memory before it writes it out. Get
 * reads memory alone, so a change made in the store later shows only after another Load.
 */
#include "app/Preferences.h"

#include <cassert>
#include <memory>

#include "game/ComputerLevel.h"
#include "game/Pace.h"
#include "platform/Settings.h"
#include "platform/StoredValue.h"

namespace {
struct PreferenceRow {
    const char* szName;
    int32_t nLowest;
    int32_t nHighest;
    int32_t nDefault;
};

// Rows are matched to the enum by position alone, so they must stand in the order of Preference.
constexpr PreferenceRow kRows[kPreferenceCount] = {
    {"Players", 2, 4, 3},
    {"Pace", static_cast<int32_t>(Pace::Normal), static_cast<int32_t>(Pace::Quick),
     static_cast<int32_t>(Pace::Normal)},
    {"Sound", 0, 1, 1},
    {"Status", 0, 1, 1},
    {"Computers", static_cast<int32_t>(ComputerLevel::Classic), static_cast<int32_t>(ComputerLevel::Strong),
     static_cast<int32_t>(ComputerLevel::Classic)},
    {"TextSize", 0, 2, 0},
};

bool InRange(Preference preference, int32_t nValue)
{
    return nValue >= kRows[preference].nLowest && nValue <= kRows[preference].nHighest;
}
}  // namespace

Preferences::Preferences()
{
    for (int32_t i = 0; i < kPreferenceCount; ++i) {
        m_anValues[i] = kRows[i].nDefault;
    }
}

void Preferences::Load(SettingsStore& store)
{
    const std::unique_ptr<SettingsKey> pKey = store.OpenKey(kSettingsKeyPath);
    if (!pKey) {
        return;
    }
    for (int32_t i = 0; i < kPreferenceCount; ++i) {
        int32_t nValue = 0;
        const bool bRead = ReadDword(*pKey, kRows[i].szName, &nValue) == StoredRead::Ok;
        // A stored Players of 5 lies outside 2 to 4 and gives 3.
        m_anValues[i] = bRead && InRange(static_cast<Preference>(i), nValue) ? nValue : kRows[i].nDefault;
    }
}

void Preferences::Set(SettingsStore& store, Preference preference, int32_t nValue)
{
    assert(InRange(preference, nValue));
    // An unchanged value returns here, before the store is opened.
    if (!InRange(preference, nValue) || m_anValues[preference] == nValue) {
        return;
    }
    m_anValues[preference] = nValue;
    const std::unique_ptr<SettingsKey> pKey = store.OpenKey(kSettingsKeyPath);
    // Without a key the choice still holds in memory for this run.
    if (pKey) {
        WriteDword(*pKey, kRows[preference].szName, nValue);
    }
}

const char* Preferences::NameOf(Preference preference)
{
    return kRows[preference].szName;
}

int32_t Preferences::LowestOf(Preference preference)
{
    return kRows[preference].nLowest;
}

int32_t Preferences::HighestOf(Preference preference)
{
    return kRows[preference].nHighest;
}

int32_t Preferences::DefaultOf(Preference preference)
{
    return kRows[preference].nDefault;
}
