// The floor for the start-up figure: the least an SDL2 + OpenGL program of ours does before its
// first frame is on screen. It opens a window of the game's size at the game's place with the same
// context the game asks for (3.3 core, 16 depth bits), clears it to one colour, presents it, and then
// only waits for events until it is closed, repainting on exposure.
//
// The colour is fixed so that a watcher of the screen can tell the first frame: red 51, green 102,
// blue 153.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>

#include "tests/perf/FloorWindow.h"

namespace {

void Present(SDL_Window* pWindow)
{
    glViewport(0, 0, kFloorClientWidth, kFloorClientHeight);
    glClearColor(51.0f / 255.0f, 102.0f / 255.0f, 153.0f / 255.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(pWindow);
}

}  // namespace

int main()
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* pWindow = OpenFloorWindow("Dorim floor");
    if (pWindow == nullptr) {
        std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_GLContext context = SDL_GL_CreateContext(pWindow);
    if (context == nullptr) {
        std::fprintf(stderr, "SDL_GL_CreateContext: %s\n", SDL_GetError());
        SDL_DestroyWindow(pWindow);
        SDL_Quit();
        return 1;
    }

    PresentUntilClosed([pWindow] { Present(pWindow); });

    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(pWindow);
    SDL_Quit();
    return 0;
}
