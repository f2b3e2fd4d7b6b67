#include "platform/sdl/VideoStart.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/sdl/StderrCapture.h"

namespace {

bool IsSet(const char* szVariable)
{
    const char* szValue = std::getenv(szVariable);
    return szValue != nullptr && szValue[0] != '\0';
}

bool StartVideoDriver(const char* szDriver)
{
    if (szDriver != nullptr) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, szDriver);
    }
    const bool bStarted = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (szDriver != nullptr) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    return bStarted;
}

// Lines of a library's own as one: "A; B", without empty lines.
std::string OneLine(const std::string& sLines)
{
    std::string sLine;
    size_t nStart = 0;
    while (nStart < sLines.size()) {
        size_t nEnd = sLines.find('\n', nStart);
        nEnd = nEnd == std::string::npos ? sLines.size() : nEnd;
        std::string sPart = sLines.substr(nStart, nEnd - nStart);
        while (!sPart.empty() && (sPart.back() == '\r' || sPart.back() == ' ')) {
            sPart.pop_back();
        }
        if (!sPart.empty()) {
            sLine += (sLine.empty() ? "" : "; ") + sPart;
        }
        nStart = nEnd + 1;
    }
    return sLine;
}

}  // namespace

// Without a display SDL falls back to drivers that draw nowhere; a player would see no window at
// all, so those count only when asked for by name (the tests do that).
bool IsHeadlessDriverByDefault()
{
    const char* szDriver = SDL_GetCurrentVideoDriver();
    if (szDriver == nullptr) {
        return true;
    }
    const bool bHeadless = std::strcmp(szDriver, "offscreen") == 0 || std::strcmp(szDriver, "dummy") == 0;
    const char* szAsked = std::getenv("SDL_VIDEODRIVER");
    return bHeadless && (szAsked == nullptr || szAsked[0] == '\0');
}

// Starts SDL's video on the display the player means: the driver asked for by name, else X11 when
// DISPLAY is set (SDL would try Wayland first, and libwayland complains on stderr where no Wayland
// compositor runs), else Wayland when WAYLAND_DISPLAY is set. Without either there is no display,
// and nothing is started. On failure *psWhy says which display refused and why.
bool StartVideo(std::string* psWhy)
{
    if (IsSet("SDL_VIDEODRIVER")) {
        if (StartVideoDriver(nullptr)) {
            return true;
        }
        *psWhy = SDL_GetError();
        return false;
    }
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        *psWhy = "set DISPLAY or WAYLAND_DISPLAY";
        return false;
    }
    if (IsSet("DISPLAY")) {
        // Xlib writes a server's refusal (a wrong or missing cookie) on stderr itself: it is
        // caught and said once, in the game's own line.
        StderrCapture xlibLines;
        if (StartVideoDriver("x11")) {
            return true;
        }
        const std::string sRefusal = OneLine(xlibLines.Take());
        *psWhy = std::string("X11 display \"") + std::getenv("DISPLAY") + "\" refused" +
                 (sRefusal.empty() ? std::string(": ") + SDL_GetError() : " the connection: " + sRefusal);
    }
    if (IsSet("WAYLAND_DISPLAY")) {
        if (StartVideoDriver("wayland")) {
            return true;
        }
        *psWhy += std::string(psWhy->empty() ? "" : "; ") + "Wayland display \"" +
                  std::getenv("WAYLAND_DISPLAY") + "\" refused: " + SDL_GetError();
    }
    return false;
}
