// The Esc the browser keeps for itself while it has the pointer locked: the page hands it to the
// game through this function (web/dorim-page.js, when the lock ends without a key the game saw).
// A press and its release go into SDL's queue together; the game reads a press for one frame
// even when its release came in the same frame.
#include <SDL.h>
#include <emscripten/emscripten.h>

namespace {

void PushEscape(Uint32 nType)
{
    SDL_Event event{};
    event.type = nType;
    event.key.state = nType == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    event.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&event);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void DorimPressEscape()
{
    PushEscape(SDL_KEYDOWN);
    PushEscape(SDL_KEYUP);
}
