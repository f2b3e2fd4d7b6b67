#pragma once
// The help page, opened from the menu: the game's own lines of keys, then how a game is won and
// the keys they leave out. Esc closes it; the game goes on under it.
#include "app/Page.h"

class HelpPage : public Page {
public:
    bool Step(const PageKeys& keys) override { return !keys.bEscape; }
    void Draw(OverlayCanvas& canvas) const override;
    GameBeneath Beneath() const override { return GameBeneath::Goes; }
    StatusLinePlace StatusLine() const override { return StatusLinePlace::Hidden; }
};
