#include "platform/sdl/VideoStart.h"

#include <SDL.h>

// The page's canvas is the one display; SDL's emscripten driver draws into it.
bool StartVideo(std::string* psWhy)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
        return true;
    }
    *psWhy = SDL_GetError();
    return false;
}

bool IsHeadlessDriverByDefault()
{
    return false;
}
