/*
 * Builds a hidden SDL window, a GL context and a framebuffer of its own in that order, and takes
 * them down in reverse. Create stops at the first step that fails, and what was already built goes
 * with the half-made object. The framebuffer stays bound afterwards, so later drawing lands there
 * until something else is bound. Shared keeps the outcome of a single Create for the whole
 * process.
 */
#include "tests/support/HeadlessGlContext.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/gl/GlApi.h"
#include "platform/sdl/GlContextVersion.h"

HeadlessGlContext::~HeadlessGlContext()
{
    // Emptied here because members are destroyed only after this body, when the context is gone,
    // and GL objects can be deleted only through a live one.
    m_Framebuffer = GlHandle();
    m_Colour = GlHandle();
    m_Depth = GlHandle();
    // Null when Create failed before this step; the same holds for the window.
    if (m_pContext != nullptr) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_pContext));
    }
    if (m_pWindow != nullptr) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(m_pWindow));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Status HeadlessGlContext::Create(int32_t nWidth, int32_t nHeight,
                                 std::unique_ptr<HeadlessGlContext>* ppContext, std::string* psWhy)
{
#if !defined(__EMSCRIPTEN__)  // the browser's one driver draws on the page's canvas
    // No X server: Mesa's EGL gives a context without any window system.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        // Must precede SDL_InitSubSystem, which picks the driver from this variable.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *psWhy = std::string("SDL video: ") + SDL_GetError();
        return E_FAIL;
    }
    // Made only once the video subsystem is up, so the destructor's SDL_QuitSubSystem pairs with a
    // successful init on every later return.
    std::unique_ptr<HeadlessGlContext> pContext(new HeadlessGlContext());
    // SDL reads these attributes when it creates the window and context, so they are set first.
    RequestGlContextVersion();  // OpenGL 3.3 core, or WebGL 2 in the browser
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    pContext->m_pWindow =
        SDL_CreateWindow("Dorim GL", 0, 0, nWidth, nHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (pContext->m_pWindow == nullptr) {
        *psWhy = std::string("window: ") + SDL_GetError();
        return E_FAIL;
    }
    pContext->m_pContext = SDL_GL_CreateContext(static_cast<SDL_Window*>(pContext->m_pWindow));
    if (pContext->m_pContext == nullptr) {
        *psWhy = std::string("GL context: ") + SDL_GetError();
        return E_FAIL;
    }
    // Needs a current context, which SDL_GL_CreateContext has just made this one.
    if (Failed(pContext->MakeFramebuffer(nWidth, nHeight))) {
        *psWhy = "off-screen framebuffer incomplete";
        return E_FAIL;
    }
    *ppContext = std::move(pContext);
    return S_OK;
}

// A hidden window owns no pixels on some window systems; a framebuffer object always does.
Status HeadlessGlContext::MakeFramebuffer(int32_t nWidth, int32_t nHeight)
{
    m_pLife = std::make_shared<GlContextLife>();
    m_Framebuffer = GlHandle(GlObjectKind::Framebuffer, m_pLife);
    m_Colour = GlHandle(GlObjectKind::Renderbuffer, m_pLife);
    m_Depth = GlHandle(GlObjectKind::Renderbuffer, m_pLife);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Colour.Name());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, nWidth, nHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Depth.Name());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, nWidth, nHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer.Name());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Colour.Name());
    // One packed renderbuffer serves both depth and stencil.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_Depth.Name());
    glViewport(0, 0, nWidth, nHeight);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE ? S_OK : E_FAIL;
}

std::string HeadlessGlContext::Renderer() const
{
    const auto* szRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, from which a std::string must not be built.
    return szRenderer != nullptr ? szRenderer : "";
}

void HeadlessGlContext::Finish() const
{
    glFinish();
}

HeadlessGlContext* HeadlessGlContext::Shared(int32_t nWidth, int32_t nHeight, std::string* psWhy)
{
    static std::string s_sWhy;
    // Runs once: after a first call with 640 x 480, a call with 800 x 600 still gets the 640 x 480
    // context. A failure is kept too, so later calls return null with the same reason and do not
    // try again.
    static HeadlessGlContext* const s_pContext = [nWidth, nHeight] {
        std::unique_ptr<HeadlessGlContext> pContext;
        Create(nWidth, nHeight, &pContext, &s_sWhy);
        return pContext.release();
    }();
    *psWhy = s_sWhy;
    return s_pContext;
}
