// What the game tells the page around its canvas: the status line, for its aria-live region
// (Module.dorimStatus in web/dorim-page.js).
#include <emscripten/emscripten.h>

#include "platform/sdl/SdlPlatform.h"

void SdlPlatform::AnnounceStatus(const std::string& sText)
{
    EM_ASM(
        {
            if (Module["dorimStatus"]) {
                Module["dorimStatus"](UTF8ToString($0));
            }
        },
        sText.c_str());
}
