/*
 * Desktop side of the GL differences, answered through libepoxy from the current context.
 */
#include "platform/gl/GlApi.h"

#include <cstdio>

const char* GlslVersionLine()
{
    return "#version 330 core\n";
}

bool GlContextIsEnough(char* szHave, int nHaveSize)
{
    const int nVersion = epoxy_gl_version();
    // The version comes as ten times major plus minor: 33 prints as "OpenGL 3.3".
    std::snprintf(szHave, static_cast<size_t>(nHaveSize), "OpenGL %d.%d", nVersion / 10, nVersion % 10);
    return nVersion >= 33;
}

bool GlHasTextureStorage()
{
    static const bool bHas = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
    return bHas;
}

void GlClearDepthTo(float fDepth)
{
    glClearDepth(fDepth);
}
