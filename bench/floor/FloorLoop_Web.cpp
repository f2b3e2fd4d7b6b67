#include "bench/floor/FloorLoop.h"

#include <emscripten/emscripten.h>

#include "tests/perf/FloorWindow.h"

namespace {

struct PageFrames {
    std::function<void()> fnPresent;
    bool bAnimate = false;
    bool bMarked = false;
};

void RunAnimationFrame(void* pFrames)
{
    auto& frames = *static_cast<PageFrames*>(pFrames);
    frames.fnPresent();
    if (!frames.bMarked) {
        frames.bMarked = true;
        EM_ASM(performance.mark('first-frame'));
    }
    if (!frames.bAnimate) {
        emscripten_cancel_main_loop();
    }
}

}  // namespace

bool FloorReadsMeshesFirst()
{
    return true;
}

SDL_Window* OpenSceneFloorWindow()
{
    // The game's context in the browser: WebGL 2 (OpenGL ES 3.0), 16 depth bits, no stencil.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    return SDL_CreateWindow("Dorim scene floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                            kFloorClientWidth, kFloorClientHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
}

void PresentSceneFloor(const std::function<void()>& fnPresent, const std::function<void()>& /*fnKey*/)
{
    static PageFrames s_Frames;  // for the page's life: the frames run after this call has left
    s_Frames.fnPresent = fnPresent;
    s_Frames.bAnimate = EM_ASM_INT(return new URLSearchParams(location.search).has('animate') ? 1 : 0) != 0;
    // 0 frames a second: the browser's own animation frames. The call does not return.
    emscripten_set_main_loop_arg(&RunAnimationFrame, &s_Frames, 0, 1);
}
