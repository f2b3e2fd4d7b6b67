// A notice window in place of the game: the game's window, the text written in it as the
// start-up notice is, until the player closes it.
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <cstdio>

#include "platform/gl/GlDevice.h"
#include "platform/sdl/SdlWindow.h"

namespace {

constexpr int kRedrawMs = 250;  // the window is drawn again this often, whatever it is told

bool ClosesTheNotice(const SDL_Event& event, uint32_t nWindow)
{
    switch (event.type) {
        case SDL_QUIT:
        case SDL_MOUSEBUTTONUP:
            return true;
        case SDL_WINDOWEVENT:
            return event.window.windowID == nWindow && event.window.event == SDL_WINDOWEVENT_CLOSE;
        case SDL_KEYDOWN: {
            const SDL_Scancode nKey = event.key.keysym.scancode;
            return nKey == SDL_SCANCODE_RETURN || nKey == SDL_SCANCODE_KP_ENTER ||
                   nKey == SDL_SCANCODE_ESCAPE || nKey == SDL_SCANCODE_SPACE;
        }
        default:
            return false;
    }
}

}  // namespace

bool SdlPlatform::ShowNoticeWindow(const char* szText)
{
    if (m_pWindow || m_bClosed || !StartDisplay()) {
        return false;
    }
    if (Failed(SdlWindow::Create("Dorim", 16, DisplaySettings{}, 0, 0, &m_pWindow)) ||
        Failed(m_pWindow->CreateContext())) {
        std::fprintf(stderr, "Dorim: cannot open a window (%s)\n", SDL_GetError());
        m_pWindow.reset();
        return false;
    }
    m_pWindow->MakeCurrent();
    if (Failed(GlDevice::Create(&m_pDevice))) {
        m_pWindow.reset();
        return false;
    }
    SDL_StopTextInput();
    const uint32_t nWindow = m_pWindow->GetId();
    for (;;) {
        DrawWindowNotice(szText);
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kRedrawMs) == 0) {
            continue;
        }
        do {
            if (ClosesTheNotice(event, nWindow)) {
                m_pDevice->LoseContext();
                m_pDevice.reset();
                m_pWindow.reset();
                return true;
            }
        } while (SDL_PollEvent(&event));
    }
}
