#pragma once
// The player's choices, kept in the settings store beside the window size (same key, 4-byte
// DWORD values) and read back at start. A missing value, one of another size or one out of its
// range gives the default, so a damaged store never costs the player the other choices.
//
// To add a choice: a Preference before kPreferenceCount and a row in the table of Preferences.cpp.
#include <array>
#include <cstdint>

class SettingsStore;

// The settings key of the game: the window size and every choice.
constexpr const char* kSettingsKeyPath = "Software\\DirectX AppWizard Apps\\Dorim";

enum Preference : int32_t {
    kPreferPlayers,    // the count "New Game" deals for, 2 to 4
    kPreferPace,       // a Pace value
    kPreferSound,      // 1 on, 0 off
    kPreferStatus,     // 1 the status line is shown, 0 not
    kPreferComputers,  // a ComputerLevel: how the computers of the next new game play
    kPreferTextSize,   // the overlay's scale: 0 normal, 1 large (1.5x), 2 largest (2x)
    kPreferenceCount,
};

class Preferences {
public:
    // The defaults; nothing is read yet.
    Preferences();

    // Reads every choice from the store; main thread.
    void Load(SettingsStore& store);
    // Sets a choice and, when it changed, writes it to the store at once. A value out of range
    // is a caller's mistake and is not taken.
    void Set(SettingsStore& store, Preference preference, int32_t nValue);
    int32_t Get(Preference preference) const { return m_anValues[preference]; }

    // The stored value's name ("Players", ...), and its range and default.
    static const char* NameOf(Preference preference);
    static int32_t LowestOf(Preference preference);
    static int32_t HighestOf(Preference preference);
    static int32_t DefaultOf(Preference preference);

private:
    std::array<int32_t, kPreferenceCount> m_anValues{};
};
