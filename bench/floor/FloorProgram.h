#pragma once
// The scene floor's GL programs, linked from a vertex and a fragment shader's source with the
// version line the device's own programs get.
#include "platform/gl/GlApi.h"

// 0 when the shaders do not compile or link.
inline GLuint LinkFloorProgram(const char* szVertex, const char* szFragment)
{
    const auto compile = [](GLenum nKind, const char* szSource) {
        const GLuint nShader = glCreateShader(nKind);
        const char* aszParts[] = {GlslVersionLine(), szSource};
        glShaderSource(nShader, 2, aszParts, nullptr);
        glCompileShader(nShader);
        return nShader;
    };
    const GLuint nVertex = compile(GL_VERTEX_SHADER, szVertex);
    const GLuint nFragment = compile(GL_FRAGMENT_SHADER, szFragment);
    const GLuint nProgram = glCreateProgram();
    glAttachShader(nProgram, nVertex);
    glAttachShader(nProgram, nFragment);
    glLinkProgram(nProgram);
    glDeleteShader(nVertex);
    glDeleteShader(nFragment);
    GLint nLinked = 0;
    glGetProgramiv(nProgram, GL_LINK_STATUS, &nLinked);
    return nLinked != 0 ? nProgram : 0;
}
