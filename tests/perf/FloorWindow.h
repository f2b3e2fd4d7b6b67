#pragma once
// The window of the floor programs: the game's client size and place, and the context the game asks
// for (3.3 core, 16 depth bits, no stencil, double-buffered).
#include <SDL.h>

constexpr int kFloorClientWidth = 800;
constexpr int kFloorClientHeight = 580;

// Waits for events until the window is closed, presenting again (fnPresent) on every exposure and,
// after fnKey, on every key pressed (a key held down counts once).
template <typename Present, typename Key>
void PresentUntilClosed(Present fnPresent, Key fnKey)
{
    fnPresent();
    SDL_Event event;
    bool bRunning = true;
    while (bRunning && SDL_WaitEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            bRunning = false;
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            fnPresent();
        } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            fnKey();
            fnPresent();
        }
    }
}

template <typename Present>
void PresentUntilClosed(Present fnPresent)
{
    PresentUntilClosed(fnPresent, [] {});
}

// SDL's video must be started. Returns null (SDL_GetError says why) when no window opens.
inline SDL_Window* OpenFloorWindow(const char* szTitle)
{
    constexpr int kWindowX = 100;
    constexpr int kWindowY = 60;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    return SDL_CreateWindow(szTitle, kWindowX, kWindowY, kFloorClientWidth, kFloorClientHeight,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
}
