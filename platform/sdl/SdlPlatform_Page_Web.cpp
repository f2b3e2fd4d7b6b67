// What the game tells the page around its canvas: the status line, for its aria-live region
// (Module.dorimStatus in web/dorim-page.js).
#include <emscripten/emscripten.h>

#include "platform/sdl/SdlPlatform.h"

namespace {

EM_JS(void, TellPageTheStatus, (const char* szText), {
    if (Module["dorimStatus"]) {
        Module["dorimStatus"](UTF8ToString(szText));
    }
});

}  // namespace

void SdlPlatform::AnnounceStatus(const std::string& sText)
{
    TellPageTheStatus(sText.c_str());
}
