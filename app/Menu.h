#pragma once
// The menu opened by Esc: its items, the selected one, the player count on offer, its keys and
// its drawing. What a chosen item does beyond the menu is the caller's, told through Connect.
//
// To add an item: give it a MenuItem before kItemExit (Exit stays last, so Up from the first item
// reaches it) and either a row in the table of choices in Menu.cpp (an item that shows and
// changes a Preference with Left/Right) or a label in Label(), a MenuChoice and a case in Choose()
// (what the choice does is GameApp::MenuChosen's).
#include <cstdint>
#include <functional>
#include <string>

#include "app/InputState.h"
#include "app/KeyEdge.h"
#include "app/Page.h"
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
    kItemRules,
    kItemTextSize,
    kItemStatistics,
    kItemExit,
    kItemCount,
};

enum class MenuChoice { None, NewGame, Help, Rules, Statistics, Exit };

class Menu : public Page {
public:
    using SetPreferenceFn = std::function<void(Preference, int32_t)>;
    using ChooseFn = std::function<void(MenuChoice)>;

    // The choices the menu shows, the way it changes them (stored and put into effect), and what
    // New Game, Help, Statistics and Exit do.
    void Connect(const Preferences* pPreferences, SetPreferenceFn fnSetPreference, ChooseFn fnChoose);

    // Before the menu is put in front: the first item selected, the running game's count on offer.
    void Open(int32_t nPlayers);
    // Esc and F5 close the menu. Its own keys act on the first frame of a press only; New Game,
    // Help and Statistics close it once chosen, Exit leaves it up until the window closes.
    bool Step(const PageKeys& keys) override;
    void Draw(OverlayCanvas& canvas) const override;
    GameBeneath Beneath() const override { return GameBeneath::Waits; }
    StatusLinePlace StatusLine() const override { return StatusLinePlace::OverPage; }
    // The panel under the items.
    static TextRect PanelRect();

    int32_t m_nItem = kItemNewGame;
    int32_t m_nPlayers = 0;  // the count "New Game" deals for
    KeyEdge m_KeyEdge;       // one counter for all the menu's keys

private:
    const Preferences* m_pPreferences = nullptr;
    SetPreferenceFn m_fnSetPreference;
    ChooseFn m_fnChoose;

    // The item's keys; a choice is what Enter chose this frame.
    MenuChoice StepItems(const InputState& input);

    // Whether Left and Right act on the item.
    static bool IsChangeable(int32_t nItem);
    // Left (-1) or Right (+1) on the selected item, wrapping round its values.
    void Change(int32_t nStep);
    MenuChoice Choose();
    std::string Label(int32_t nItem) const;
};
