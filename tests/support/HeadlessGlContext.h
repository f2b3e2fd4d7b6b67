#pragma once
// An OpenGL 3.3 core context in a hidden SDL window, drawing into an off-screen framebuffer of a
// given size, for pixel tests and benchmarks. Without DISPLAY it uses SDL's offscreen (EGL) driver;
// in the browser it is a WebGL 2 context on the page's canvas.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Status.h"
#include "platform/gl/GlHandle.h"

class HeadlessGlContext {
public:
    // On failure returns E_FAIL and says why in *psWhy.
    static Status Create(int32_t nWidth, int32_t nHeight, std::unique_ptr<HeadlessGlContext>* ppContext,
                         std::string* psWhy);
    // One context for the whole program, made at the first call with that size. It is never
    // destroyed, so the GL driver stays loaded until exit and the leak checker can name its frames.
    // Null, with *psWhy saying why, when none can be made.
    static HeadlessGlContext* Shared(int32_t nWidth, int32_t nHeight, std::string* psWhy);
    ~HeadlessGlContext();
    HeadlessGlContext(const HeadlessGlContext&) = delete;
    HeadlessGlContext& operator=(const HeadlessGlContext&) = delete;

    // The GL renderer's name, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    std::string Renderer() const;
    // Waits for the GPU (or the software rasteriser) to finish everything issued.
    void Finish() const;

private:
    HeadlessGlContext() = default;
    Status MakeFramebuffer(int32_t nWidth, int32_t nHeight);

    void* m_pWindow = nullptr;   // SDL_Window
    void* m_pContext = nullptr;  // SDL_GLContext
    std::shared_ptr<GlContextLife> m_pLife;
    GlHandle m_Framebuffer;
    GlHandle m_Colour;
    GlHandle m_Depth;
};
