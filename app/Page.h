#pragma once
// A page over the game: the menu, the help page, the statistics page, the abandon question and the
// display settings. One page at a time stands in front (GameApp::m_pFrontPage, which
// GameApp_Pages.cpp alone changes); the frame update gives it the frame's keys, the overlay draws
// it, and what the game does meanwhile is the page's Beneath().
//
// To add a page: a class that implements this interface, a member of GameApp, and the place that
// puts it in front (GameApp::ShowPage). Nothing else asks which page is up.
#include "app/InputState.h"

class OverlayCanvas;

// What goes on beneath a page while it stands in front.
enum class GameBeneath {
    Goes,         // everything, as with no page (the help and statistics pages)
    Waits,        // the turn threads, a win, the saves, O, Esc and F5; the start of play, the hand,
                  // the camera, M and the hints wait (the menu)
    PlaysItself,  // the turn threads, a win and the saves; the player's other keys are used up
                  // unread, and the page goes when the game ends (the abandon question)
    GoesUnheard,  // everything but the player's keys, which the page has before the game reads one:
                  // a win, the end of the deal, the flights, the sounds and the saves go on, the
                  // hand and the camera stay (the display page)
};

// Where the status line is drawn while the page is up.
enum class StatusLinePlace {
    OverPage,   // after the page (the menu)
    Hidden,     // not at all (the pages that fill the top of the window)
    UnderPage,  // before the page (the display page, the abandon question)
};

// One frame's keys as a page reads them.
struct PageKeys {
    const InputState& input;  // every key as it is held
    // Presses: true on the first frame of a press only, counted by the frame update. A page whose
    // game GoesUnheard counts its own presses from input; these stay false for it.
    bool bEscape = false;
    bool bEnter = false;
    bool bDelete = false;
    // F5: the frame update replaces the game after the page's step; the page acts on Esc alone.
    bool bNewGame = false;
};

class Page {
public:
    virtual ~Page() = default;
    // Called by the frame update once a frame while the page is in front. False when the page
    // has gone: it closed, or a choice made on it put another page in front.
    virtual bool Step(const PageKeys& keys) = 0;
    // Called by the overlay while the page is in front.
    virtual void Draw(OverlayCanvas& canvas) const = 0;
    virtual GameBeneath Beneath() const = 0;
    virtual StatusLinePlace StatusLine() const = 0;
};
