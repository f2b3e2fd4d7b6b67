#pragma once
// "Abandon this game? Enter: yes, Esc: no", asked when New Game or F5 would end a game in
// progress. It stands alone over the game, which plays on by itself meanwhile; Enter gives the
// game up for the new one asked for, Esc keeps it.
#include <cstdint>
#include <functional>
#include <utility>

#include "app/Page.h"

class AbandonQuestion : public Page {
public:
    // The new game the question is about: its player count, and whether the menu chose it.
    struct NewGame {
        int32_t nPlayers = 0;
        bool bChosenInMenu = false;
    };
    using AgreeFn = std::function<void(const NewGame&)>;

    explicit AbandonQuestion(AgreeFn fnAgree) : m_fnAgree(std::move(fnAgree)) {}

    // Before the question is put in front.
    void Ask(const NewGame& newGame) { m_NewGame = newGame; }

    bool Step(const PageKeys& keys) override;
    void Draw(OverlayCanvas& canvas) const override;
    GameBeneath Beneath() const override { return GameBeneath::PlaysItself; }
    StatusLinePlace StatusLine() const override { return StatusLinePlace::UnderPage; }

private:
    AgreeFn m_fnAgree;
    NewGame m_NewGame;
};
