/*
 * Builds a program from two shader sources: both are compiled, attached, linked and detached, and
 * the handle moves to the caller only once the link has succeeded. On a failure the caller's
 * program stays as it was and the local objects delete what was made.
 */
#include "platform/gl/GlProgram.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/gl/GlApi.h"

namespace {

// Deletes the shader object once it is attached and linked (or has failed).
class ShaderObject {
public:
    explicit ShaderObject(GLenum type) : m_nName(glCreateShader(type)) {}
    ~ShaderObject() { glDeleteShader(m_nName); }
    ShaderObject(const ShaderObject&) = delete;
    ShaderObject& operator=(const ShaderObject&) = delete;
    GLuint Name() const { return m_nName; }

private:
    GLuint m_nName;
};

bool Compile(const ShaderObject& shader, const char* szSource)
{
    // The version line goes first because GLSL allows nothing but comments and blanks before it;
    // the null lengths below mean both parts end at their NUL.
    const char* aszParts[] = {GlslVersionLine(), szSource};
    glShaderSource(shader.Name(), 2, aszParts, nullptr);
    glCompileShader(shader.Name());
    GLint nOk = GL_FALSE;
    glGetShaderiv(shader.Name(), GL_COMPILE_STATUS, &nOk);
    if (nOk == GL_TRUE) {
        return true;
    }
    std::string log(4096, '\0');
    glGetShaderInfoLog(shader.Name(), static_cast<GLsizei>(log.size()), nullptr, log.data());
    std::fprintf(stderr, "shader does not compile: %s\n", log.c_str());
    return false;
}

}  // namespace

Status GlProgram::Create(const char* szVertex, const char* szFragment, std::shared_ptr<GlContextLife> pLife,
                         GlProgram* pProgram)
{
    ShaderObject vertex(GL_VERTEX_SHADER);
    ShaderObject fragment(GL_FRAGMENT_SHADER);
    // A vertex shader that fails ends the test, so the fragment shader is then not compiled and
    // logs nothing.
    if (!Compile(vertex, szVertex) || !Compile(fragment, szFragment)) {
        return E_FAIL;
    }
    GlHandle program(GlObjectKind::Program, std::move(pLife));
    glAttachShader(program.Name(), vertex.Name());
    glAttachShader(program.Name(), fragment.Name());
    glLinkProgram(program.Name());
    // A shader still attached is only marked by glDeleteShader and lives as long as the program;
    // detaching lets it go on return.
    glDetachShader(program.Name(), vertex.Name());
    glDetachShader(program.Name(), fragment.Name());
    GLint nOk = GL_FALSE;
    glGetProgramiv(program.Name(), GL_LINK_STATUS, &nOk);
    if (nOk != GL_TRUE) {
        std::string log(4096, '\0');
        glGetProgramInfoLog(program.Name(), static_cast<GLsizei>(log.size()), nullptr, log.data());
        std::fprintf(stderr, "shader program does not link: %s\n", log.c_str());
        return E_FAIL;
    }
    pProgram->m_Program = std::move(program);
    return S_OK;
}

// Gives -1 for a name the linked program does not use, such as uOperation in a MODULATE scene
// program; glUniform1i ignores that location.
int32_t GlProgram::Uniform(const char* szName) const
{
    return glGetUniformLocation(m_Program.Name(), szName);
}
