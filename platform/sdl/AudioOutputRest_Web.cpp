#include "platform/sdl/AudioOutputRest.h"

#include <emscripten/emscripten.h>
#include <emscripten/threading.h>

// SDL's output is a script processor of the page's audio context (Module.SDL2.audioContext); a
// suspended context calls it no more. Both run on the browser's main thread, where the context is.
// (The script is written without && and ===, which the C++ formatter would split.)
void RestAudioOutput()
{
    MAIN_THREAD_ASYNC_EM_ASM({
        var context = Module["SDL2"] ? Module["SDL2"].audioContext : null;
        if (context ? context.state == "running" : false) {
            context.suspend();
        }
    });
}

// Before the page's first key or click the browser keeps the context suspended whatever is asked;
// SDL resumes it at that first input.
void WakeAudioOutput()
{
    MAIN_THREAD_ASYNC_EM_ASM({
        var context = Module["SDL2"] ? Module["SDL2"].audioContext : null;
        if (context ? context.state == "suspended" : false) {
            context.resume();
        }
    });
}
