/*
 * Tests the player's choices against a settings store held in memory: Set writes a changed choice
 * at once, and Load reads them into a fresh object as a restart would. Values that are missing,
 * malformed or out of range must fall back to their defaults without disturbing their neighbours.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/Preferences.h"
#include "game/Pace.h"
#include "platform/null/MemorySettingsStore.h"
#include "tests/support/StoredDword.h"

namespace {
uint32_t Stored(const MemorySettingsStore& store, const char* szName)
{
    return StoredDword(store, kSettingsKeyPath, szName);
}
}  // namespace

TEST(Preferences, ChoicesSurviveARestartAsDwordsBesideTheWindowSize)
{
    MemorySettingsStore store;
    // A value of another owner under the same key; it must still be 640 after the choices are
    // written.
    store.PutDword(kSettingsKeyPath, "Width", 640);
    Preferences preferences;
    // The four choices all differ from their defaults of 3 players, normal pace, sound on and
    // status on. A value equal to the current one would not be written.
    preferences.Set(store, kPreferPlayers, 2);
    preferences.Set(store, kPreferPace, static_cast<int32_t>(Pace::Quick));
    preferences.Set(store, kPreferSound, 0);
    preferences.Set(store, kPreferStatus, 0);
    EXPECT_EQ(Stored(store, "Players"), 2u);
    EXPECT_EQ(Stored(store, "Pace"), 2u);
    EXPECT_EQ(Stored(store, "Sound"), 0u);
    EXPECT_EQ(Stored(store, "Status"), 0u);
    EXPECT_EQ(Stored(store, "Width"), 640u);

    Preferences restarted;
    restarted.Load(store);
    // Goes through the whole enumeration, so preferences not set above are compared as well.
    for (int32_t i = 0; i < kPreferenceCount; ++i) {
        const Preference preference = static_cast<Preference>(i);
        EXPECT_EQ(restarted.Get(preference), preferences.Get(preference)) << Preferences::NameOf(preference);
    }
}

TEST(Preferences, OnlyAChangeIsWritten)
{
    MemorySettingsStore store;
    Preferences preferences;
    preferences.Set(store, kPreferStatus, 1);  // already the default
    EXPECT_EQ(store.Find(kSettingsKeyPath, "Status"), nullptr);
    // Setting the value already held must not even open the key, let alone write to it.
    EXPECT_EQ(store.GetCreateKeyCalls(), 0);
    preferences.Set(store, kPreferStatus, 0);
    EXPECT_EQ(store.GetCreateKeyCalls(), 1);
}

TEST(Preferences, ABadStoredValueGivesItsDefaultAndCostsNoOther)
{
    struct Case {
        const char* szName;
        std::function<void(MemorySettingsStore&)> fnStore;
        int32_t nPlayers;
        // False where the whole key is out of reach, so that the other choices fall back too.
        bool bOthersRead = true;
    };
    // The valid range is 2 to 4 and the default 3, so the accepted cases use the two ends, which
    // cannot be mistaken for the default. 0xFFFFFFFE is -2 when read as signed.
    const Case cases[] = {
        {"nothing stored", [](MemorySettingsStore&) {}, 3},
        {"in range", [](MemorySettingsStore& s) { s.PutDword(kSettingsKeyPath, "Players", 4); }, 4},
        {"lowest", [](MemorySettingsStore& s) { s.PutDword(kSettingsKeyPath, "Players", 2); }, 2},
        {"below the range", [](MemorySettingsStore& s) { s.PutDword(kSettingsKeyPath, "Players", 1); }, 3},
        {"above the range", [](MemorySettingsStore& s) { s.PutDword(kSettingsKeyPath, "Players", 5); }, 3},
        {"negative", [](MemorySettingsStore& s) { s.PutDword(kSettingsKeyPath, "Players", 0xFFFFFFFEu); }, 3},
        {"short",
         [](MemorySettingsStore& s) {
             // The bytes begin with a valid 2, so only the length of 2 instead of 4 can be the
             // ground for refusing them; the 5 bytes in the next case work the same way.
             s.Put(kSettingsKeyPath, "Players", kValueDword, {2, 0});
         },
         3},
        {"long",
         [](MemorySettingsStore& s) {
             s.Put(kSettingsKeyPath, "Players", kValueDword, {2, 0, 0, 0, 0});
         },
         3},
        {"4 bytes of another type",
         [](MemorySettingsStore& s) {
             // Right length and right bytes: the type alone decides.
             s.Put(kSettingsKeyPath, "Players", kValueBinary, {2, 0, 0, 0});
         },
         3},
        {"key cannot be opened",
         [](MemorySettingsStore& s) {
             // A valid 2 is stored, so getting 3 shows that the failure to open the key, not the
             // value, led to the default.
             s.PutDword(kSettingsKeyPath, "Players", 2);
             s.SetFailCreateKey(true);
         },
         3, false},
    };
    for (const Case& c : cases) {
        MemorySettingsStore store;
        // Relaxed and 0 both differ from the defaults, so reading them back proves they came from
        // the store.
        store.PutDword(kSettingsKeyPath, "Pace", static_cast<uint32_t>(Pace::Relaxed));
        store.PutDword(kSettingsKeyPath, "Sound", 0);
        c.fnStore(store);
        Preferences preferences;
        preferences.Load(store);
        EXPECT_EQ(preferences.Get(kPreferPlayers), c.nPlayers) << c.szName;
        const Pace paceRead = c.bOthersRead ? Pace::Relaxed : Pace::Normal;
        EXPECT_EQ(preferences.Get(kPreferPace), static_cast<int32_t>(paceRead)) << c.szName;
        EXPECT_EQ(preferences.Get(kPreferSound), c.bOthersRead ? 0 : 1) << c.szName;
        // Status is stored in none of the cases and so stays at its default of 1.
        EXPECT_EQ(preferences.Get(kPreferStatus), 1) << c.szName;
    }
}
