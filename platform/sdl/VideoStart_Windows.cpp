#include "platform/sdl/VideoStart.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

// Windows has one desktop: SDL's windows driver, or the driver named in SDL_VIDEODRIVER (tests).
bool StartVideo(std::string* psWhy)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
        return true;
    }
    *psWhy = std::string("the desktop refused the window: ") + SDL_GetError();
    return false;
}

// The player sees the windows driver's window; any other driver that started without being asked
// for by name draws nowhere.
bool IsHeadlessDriverByDefault()
{
    const char* szDriver = SDL_GetCurrentVideoDriver();
    const char* szAsked = std::getenv("SDL_VIDEODRIVER");
    return (szDriver == nullptr || std::strcmp(szDriver, "windows") != 0) &&
           (szAsked == nullptr || szAsked[0] == '\0');
}
