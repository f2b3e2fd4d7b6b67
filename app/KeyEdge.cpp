/*
 * Tests the count before raising it, so a held key answers once.
 */
#include "app/KeyEdge.h"

bool KeyEdge::Pressed(bool bDown)
{
    if (!bDown) {
        m_nFrames = 0;
        return false;
    }
    return m_nFrames++ == 0;
}
