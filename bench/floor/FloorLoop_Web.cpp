#include "bench/floor/FloorLoop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "tests/perf/FloorWindow.h"

namespace {

struct PageFrames {
    std::function<void()> fnPresent;
    std::function<void()> fnKey;
    bool bAnimate = false;
    bool bMarked = false;
    bool bKeyFrameDue = false;  // a key's picture waits for the next animation frame
};

EM_BOOL PresentKeyFrame(double /*fTime*/, void* pFrames)
{
    auto& frames = *static_cast<PageFrames*>(pFrames);
    frames.bKeyFrameDue = false;
    frames.fnPresent();
    return EM_FALSE;  // one frame for each key's answer
}

// SDL's watch of its events, called as the page's key event is handed to SDL: the key is counted
// and, unless every frame draws anyway, one animation frame draws the picture again.
int WatchKeys(void* pFrames, SDL_Event* pEvent)
{
    auto& frames = *static_cast<PageFrames*>(pFrames);
    if (pEvent->type != SDL_KEYDOWN || pEvent->key.repeat != 0) {
        return 1;
    }
    frames.fnKey();
    if (!frames.bAnimate && !frames.bKeyFrameDue) {
        frames.bKeyFrameDue = true;
        emscripten_request_animation_frame(&PresentKeyFrame, &frames);
    }
    return 1;
}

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

void PresentSceneFloor(const std::function<void()>& fnPresent, const std::function<void()>& fnKey)
{
    static PageFrames s_Frames;  // for the page's life: the frames run after this call has left
    s_Frames.fnPresent = fnPresent;
    s_Frames.fnKey = fnKey;
    s_Frames.bAnimate = EM_ASM_INT(return new URLSearchParams(location.search).has('animate') ? 1 : 0) != 0;
    SDL_AddEventWatch(&WatchKeys, &s_Frames);
    // 0 frames a second: the browser's own animation frames. The call does not return.
    emscripten_set_main_loop_arg(&RunAnimationFrame, &s_Frames, 0, 1);
}
