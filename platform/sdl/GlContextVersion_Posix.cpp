/*
 * Sets the three SDL attributes that together select an OpenGL 3.3 core profile context.
 */
#include "platform/sdl/GlContextVersion.h"

#include <SDL.h>

void RequestGlContextVersion()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}
