/*
 * Browser side of the GL differences, with fixed answers except for the version check, which reads
 * the context's own version string.
 */
#include "platform/gl/GlApi.h"

#include <cstdio>
#include <cstring>

const char* GlslVersionLine()
{
    // GLSL ES accepts the version directive only at the very start, so the precision lines follow
    // it.
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2DArray;\n";
}

// WebGL 2 is OpenGL ES 3.0: the browser gives it or no context at all.
bool GlContextIsEnough(char* szHave, int nHaveSize)
{
    const char* szVersion = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    std::snprintf(szHave, static_cast<size_t>(nHaveSize), "%s", szVersion != nullptr ? szVersion : "no GL");
    return szVersion != nullptr && std::strstr(szVersion, "OpenGL ES 3.") != nullptr;
}

bool GlHasTextureStorage()
{
    return true;
}

void GlClearDepthTo(float fDepth)
{
    glClearDepthf(fDepth);
}
