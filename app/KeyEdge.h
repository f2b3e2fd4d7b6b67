#pragma once
// Turns a key that is read as held, frame after frame, into one action per press.
#include <cstdint>

class KeyEdge {
public:
    // Called once every frame with the key's state; true only on the first frame of a press.
    bool Pressed(bool bDown);

    int32_t m_nFrames = 0;  // frames in a row the key has been down; 0 while it is up
};
