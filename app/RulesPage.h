#pragma once
// The rules page, opened from the menu on the help page's panel: how a turn goes and how a board is
// read for a win, in a player's words, with a board that wins and one that looks like it but does
// not. Esc closes it; the game goes on under it.
#include "app/Page.h"

class RulesPage : public Page {
public:
    bool Step(const PageKeys& keys) override { return !keys.bEscape; }
    void Draw(OverlayCanvas& canvas) const override;
    GameBeneath Beneath() const override { return GameBeneath::Goes; }
    StatusLinePlace StatusLine() const override { return StatusLinePlace::Hidden; }

    // The two example boards as the page shows them, slot by slot from slot 0, "_" an empty slot:
    // pieces as colour letter (R red, Y amber, L blue, B black) and face number.
    static const char* WinningExample();
    static const char* LookAlikeExample();
};
