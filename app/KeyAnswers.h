#pragma once
// What the status line says when one of the human's keys did nothing, so that no press goes
// unanswered. Pure: the state is the one the key was pressed in.
#include <string>

#include "app/StatusLine.h"

enum class GameKey {
    Take,       // T
    PutDown,    // R
    WinLayout,  // W
    Hint,       // H
    Lift,       // Space with an empty hand over an empty slot
    Place,      // the right button with an empty hand
};

// Empty when there is nothing worth saying.
std::string IgnoredKeyText(GameKey key, const StatusState& state);
