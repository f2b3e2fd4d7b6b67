/*
 * Pairs each object kind with its GL create and delete calls and passes the resulting name between
 * handles so that one handle holds it at a time. The constructor generates the name, a move leaves
 * its source at 0, and both the destructor and move assignment release through Reset, where the
 * shared context life decides whether GL is still called. Making a handle needs the context
 * current.
 */
#include "platform/gl/GlHandle.h"

#include <utility>

#include "platform/gl/GlApi.h"

namespace {

GLuint Generate(GlObjectKind kind)
{
    // Stays 0 when GL makes no object; Reset takes 0 as nothing to delete.
    GLuint nName = 0;
    switch (kind) {
        case GlObjectKind::Buffer:
            glGenBuffers(1, &nName);
            break;
        case GlObjectKind::Texture:
            glGenTextures(1, &nName);
            break;
        case GlObjectKind::VertexArray:
            glGenVertexArrays(1, &nName);
            break;
        case GlObjectKind::Sampler:
            glGenSamplers(1, &nName);
            break;
        case GlObjectKind::Program:
            nName = glCreateProgram();
            break;
        case GlObjectKind::Framebuffer:
            glGenFramebuffers(1, &nName);
            break;
        case GlObjectKind::Renderbuffer:
            glGenRenderbuffers(1, &nName);
            break;
    }
    return nName;
}

void Delete(GlObjectKind kind, GLuint nName)
{
    switch (kind) {
        case GlObjectKind::Buffer:
            glDeleteBuffers(1, &nName);
            break;
        case GlObjectKind::Texture:
            glDeleteTextures(1, &nName);
            break;
        case GlObjectKind::VertexArray:
            glDeleteVertexArrays(1, &nName);
            break;
        case GlObjectKind::Sampler:
            glDeleteSamplers(1, &nName);
            break;
        case GlObjectKind::Program:
            glDeleteProgram(nName);
            break;
        case GlObjectKind::Framebuffer:
            glDeleteFramebuffers(1, &nName);
            break;
        case GlObjectKind::Renderbuffer:
            glDeleteRenderbuffers(1, &nName);
            break;
    }
}

}  // namespace

GlHandle::GlHandle(GlObjectKind kind, std::shared_ptr<GlContextLife> pLife)
    : m_Kind(kind), m_nName(Generate(kind)), m_pLife(std::move(pLife))
{
}

GlHandle::~GlHandle()
{
    Reset();
}

GlHandle::GlHandle(GlHandle&& other) noexcept
    : m_Kind(other.m_Kind), m_nName(std::exchange(other.m_nName, 0)), m_pLife(std::move(other.m_pLife))
{
}

GlHandle& GlHandle::operator=(GlHandle&& other) noexcept
{
    if (this != &other) {
        // The old object goes first, while m_Kind and m_pLife still describe it. Without the self
        // check above, a self-move would delete the name it is meant to keep.
        Reset();
        m_Kind = other.m_Kind;
        m_nName = std::exchange(other.m_nName, 0);
        m_pLife = std::move(other.m_pLife);
    }
    return *this;
}

void GlHandle::Reset()
{
    // A default-made or moved-from handle stops at the first test; after a context loss the name
    // is dropped without a GL call.
    if (m_nName != 0 && m_pLife && m_pLife->IsAlive()) {
        Delete(m_Kind, m_nName);
    }
    m_nName = 0;
    m_pLife.reset();
}
