#pragma once
// The menu opened by Esc: its items, the selected one, the player count on offer, its keys and
// its drawing. What a chosen item does beyond the menu is the caller's: Step says what was chosen.
//
// To add an item: give it a MenuItem before kItemExit (Exit stays last, so Up from the first item
// reaches it) and either a row in the table of choices in Menu.cpp (an item that shows and
// changes a Preference with Left/Right) or a label in Label() and a case in Choose().
#include <cstdint>
#include <functional>
#include <string>

#include "app/InputState.h"
#include "app/KeyEdge.h"
#include "app/Preferences.h"
#include "platform/Device.h"

enum MenuItem : int32_t {
    kItemNewGame,
    kItemPlayers,
    kItemHelp,
    kItemPace,
    kItemSound,
    kItemStatus,
    kItemComputers,
    kItemStatistics,
    kItemExit,
    kItemCount,
};

enum class MenuChoice { None, NewGame, Help, Statistics, Exit };

class Menu {
public:
    // DrawText(text, left, top, colour) draws one overlay line.
    using DrawTextFn = std::function<void(const char*, int32_t, int32_t, uint32_t)>;
    using SetPreferenceFn = std::function<void(Preference, int32_t)>;

    // The choices the menu shows and the way it changes them (stored and put into effect).
    void Connect(const Preferences* pPreferences, SetPreferenceFn fnSetPreference);

    // Shows the menu with the first item selected and the running game's count on offer.
    void Open(int32_t nPlayers);
    void Close() { m_bShown = 0; }
    // One frame's keys while the menu is shown; a key acts on the first frame of its press only.
    // New Game, Help and Statistics close the menu; Exit leaves it shown.
    MenuChoice Step(const InputState& input);
    void Draw(const DrawTextFn& fnDrawText) const;
    // The panel under the items.
    static TextRect PanelRect();

    int32_t m_bShown = 0;
    int32_t m_nItem = kItemNewGame;
    int32_t m_nPlayers = 0;  // the count "New Game" deals for
    KeyEdge m_KeyEdge;       // one counter for all the menu's keys

private:
    const Preferences* m_pPreferences = nullptr;
    SetPreferenceFn m_fnSetPreference;

    // Whether Left and Right act on the item.
    static bool IsChangeable(int32_t nItem);
    // Left (-1) or Right (+1) on the selected item, wrapping round its values.
    void Change(int32_t nStep);
    MenuChoice Choose();
    std::string Label(int32_t nItem) const;
};
