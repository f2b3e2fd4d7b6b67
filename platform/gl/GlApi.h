#pragma once
// The GL the device draws with: OpenGL 3.3 core through libepoxy on the desktop, WebGL 2 (OpenGL
// ES 3.0) in the browser. The few places where the two differ are the functions below, each with
// one form per platform (GlApi_Posix.cpp, GlApi_Web.cpp).
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

// The first line of every shader: the GLSL version of the context (and, for GLSL ES, the
// precision of floats, integers and the array sampler, which it leaves unset).
const char* GlslVersionLine();

// Whether the current context is new enough for the device; if not, *pszHave says what it is.
bool GlContextIsEnough(char* szHave, int nHaveSize);

// Whether textures can be given immutable storage (glTexStorage2D/3D).
bool GlHasTextureStorage();

// The depth the depth buffer is cleared to.
void GlClearDepthTo(float fDepth);
