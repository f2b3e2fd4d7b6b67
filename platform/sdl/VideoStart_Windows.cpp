#include "platform/sdl/VideoStart.h"

#include <SDL.h>

// Windows has one desktop: SDL's windows driver, or the driver named in SDL_VIDEODRIVER (tests).
bool StartVideo(std::string* psWhy)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
        return true;
    }
    *psWhy = std::string("the desktop refused the window: ") + SDL_GetError();
    return false;
}
