#include "platform/sdl/WindowManagerCheck.h"

// Windows draws every window's frame itself and SDL's Windows driver reads it at once.
bool MayReportBorders(SDL_Window* pWindow)
{
    return pWindow != nullptr;
}
