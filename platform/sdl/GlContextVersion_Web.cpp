#include "platform/sdl/GlContextVersion.h"

#include <SDL.h>

// SDL's emscripten driver makes a WebGL 2 context for an ES 3 request.
void RequestGlContextVersion()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}
