#pragma once
// One frame's keyboard and mouse state and the key flags derived from it.
#include <cstdint>

struct InputState {
    uint8_t keys[256];   // by scan code; bit 7 = down
    int32_t mouseX;      // relative counts: positive to the right
    int32_t mouseY;      // positive towards the user
    int32_t mouseZ;      // wheel
    uint8_t buttons[8];  // bit 7 = down; 0 left, 1 right
    int32_t up;
    int32_t down;
    int32_t left;
    int32_t right;
    int32_t escape;
    int32_t enter;
    int32_t keyC;
    int32_t keyM;
    int32_t keyT;
    int32_t keyR;
    int32_t keyO;
    int32_t keyF2;      // the display settings page
    int32_t keyF5;      // a new game at once
    int32_t keyDelete;  // clears the statistics, on their page
    int32_t keyH;       // a hint
    int32_t keyW;       // the board laid out to win after the hinted put-down
    int32_t keySpace;   // lifts, places or swaps the piece under the hand
    int32_t keyI;       // sorts the rack by colour
    int32_t keyP;       // sorts the rack by value
    int32_t leftButton;
    int32_t rightButton;
};
