#include "platform/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <cstring>

#include "platform/Device.h"

namespace {

// Depth arrives in the game's [0, 1] range and is moved to GL's [-1, 1] clip range. The matrix is
// the game's row-vector matrix uploaded rows first, which GL reads as its transpose: M^T * p = p * M.
const char kSceneVertex[] = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uWorldViewProjection;
out vec2 vUv;
void main()
{
    vec4 p = uWorldViewProjection * vec4(aPosition, 1.0);
    p.z = 2.0 * p.z - p.w;
    gl_Position = p;
    vUv = aUv;
}
)";

// Texture stage 0: operation and arguments use the game's values (2 texture, 4 modulate, ...).
const char kSceneFragment[] = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
uniform bool uHasTexture;
uniform vec4 uDiffuse;
uniform int uOperation;
uniform int uArgument1;
uniform int uArgument2;
out vec4 oColour;
vec3 Argument(int n, vec4 texel)
{
    return n == 2 ? texel.rgb : uDiffuse.rgb;
}
void main()
{
    vec4 texel = uHasTexture ? texture(uTexture, vUv) : vec4(1.0);
    vec3 a1 = Argument(uArgument1, texel);
    vec3 a2 = Argument(uArgument2, texel);
    vec3 rgb = uDiffuse.rgb;
    if (uOperation == 4) {
        rgb = a1 * a2;
    } else if (uOperation == 2) {
        rgb = a1;
    } else if (uOperation == 3) {
        rgb = a2;
    }
    oColour = vec4(rgb, texel.a);
}
)";

// Window pixels with y down to clip space.
const char kTextVertex[] = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
void main()
{
    gl_Position = vec4(2.0 * aPosition.x / uScreen.x - 1.0, 1.0 - 2.0 * aPosition.y / uScreen.y, 0.0, 1.0);
    vUv = aUv;
    vColour = aColour;
}
)";

const char kTextFragment[] = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uAtlas;
out vec4 oColour;
void main()
{
    // A negative u marks a filled panel (kSolidU): full cover, no glyph.
    float fCover = vUv.x < 0.0 ? 1.0 : texture(uAtlas, vUv).r;
    oColour = vec4(vColour.rgb, vColour.a * fCover);
}
)";

GLenum BlendFactorToGl(uint32_t nFactor)
{
    switch (nFactor) {
        case 1: return GL_ZERO;
        case 2: return GL_ONE;
        case 3: return GL_SRC_COLOR;
        case 4: return GL_ONE_MINUS_SRC_COLOR;
        case 5: return GL_SRC_ALPHA;
        case 6: return GL_ONE_MINUS_SRC_ALPHA;
        case 7: return GL_DST_ALPHA;
        case 8: return GL_ONE_MINUS_DST_ALPHA;
        case 9: return GL_DST_COLOR;
        case 10: return GL_ONE_MINUS_DST_COLOR;
        default: return GL_ONE;
    }
}

GLint MinFilterToGl(uint32_t nMin, uint32_t nMip)
{
    const bool bLinear = nMin == static_cast<uint32_t>(TextureFilter::Linear);
    if (nMip == static_cast<uint32_t>(TextureFilter::Linear)) {
        return bLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    }
    if (nMip == static_cast<uint32_t>(TextureFilter::Point)) {
        return bLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    }
    return bLinear ? GL_LINEAR : GL_NEAREST;
}

void SetEnabled(GLenum nCapability, bool bOn)
{
    if (bOn) {
        glEnable(nCapability);
    } else {
        glDisable(nCapability);
    }
}

const void* Offset(size_t nBytes) { return reinterpret_cast<const void*>(nBytes); }

}  // namespace

Status GlRenderer::Create(std::shared_ptr<GlContextLife> pLife, std::unique_ptr<GlRenderer>* ppRenderer)
{
    std::unique_ptr<GlRenderer> pRenderer(new GlRenderer());
    const Status hr = pRenderer->Build(pLife);
    if (Succeeded(hr)) {
        *ppRenderer = std::move(pRenderer);
    }
    return hr;
}

Status GlRenderer::Build(const std::shared_ptr<GlContextLife>& pLife)
{
    if (Failed(GlProgram::Create(kSceneVertex, kSceneFragment, pLife, &m_Scene)) ||
        Failed(GlProgram::Create(kTextVertex, kTextFragment, pLife, &m_Text))) {
        return E_FAIL;
    }
    m_nWorldViewProjection = m_Scene.Uniform("uWorldViewProjection");
    m_nDiffuse = m_Scene.Uniform("uDiffuse");
    m_nHasTexture = m_Scene.Uniform("uHasTexture");
    m_nOperation = m_Scene.Uniform("uOperation");
    m_nArgument1 = m_Scene.Uniform("uArgument1");
    m_nArgument2 = m_Scene.Uniform("uArgument2");
    m_nScreen = m_Text.Uniform("uScreen");
    glUseProgram(m_Scene.Name());
    glUniform1i(m_Scene.Uniform("uTexture"), 0);
    glUseProgram(m_Text.Name());
    glUniform1i(m_Text.Uniform("uAtlas"), 0);

    m_SceneArray = GlHandle(GlObjectKind::VertexArray, pLife);
    m_TextArray = GlHandle(GlObjectKind::VertexArray, pLife);
    m_TextBuffer = GlHandle(GlObjectKind::Buffer, pLife);
    m_Sampler = GlHandle(GlObjectKind::Sampler, pLife);
    glBindVertexArray(m_TextArray.Name());
    glBindBuffer(GL_ARRAY_BUFFER, m_TextBuffer.Name());
    constexpr GLsizei kStride = sizeof(GlTextVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(GlTextVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(GlTextVertex, u)));
    // An ARGB word is stored B, G, R, A: GL_BGRA reads it back as r, g, b, a.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, kStride, Offset(offsetof(GlTextVertex, nColour)));
    glBindVertexArray(0);
    glDepthFunc(GL_LEQUAL);  // the game's default depth comparison
    return glGetError() == GL_NO_ERROR ? S_OK : E_FAIL;
}

void GlRenderer::Forget() { m_bSceneReady = false; }

void GlRenderer::SetViewport(int32_t nWidth, int32_t nHeight)
{
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    glViewport(0, 0, nWidth, nHeight);
}

void GlRenderer::Replay(const GlFrame& frame)
{
    Forget();
    const uint8_t* pAt = frame.Bytes().data();
    const uint8_t* const pEnd = pAt + frame.Bytes().size();
    while (pAt < pEnd) {
        GlOp op = GlOp::Frame;
        std::memcpy(&op, pAt, sizeof(op));
        if (op == GlOp::Frame) {
            GlFrameCommand command;
            std::memcpy(&command, pAt, sizeof(command));
            SetViewport(command.nWidth, command.nHeight);
            pAt += sizeof(command);
        } else if (op == GlOp::Clear) {
            GlClearCommand command;
            std::memcpy(&command, pAt, sizeof(command));
            Clear(command);
            pAt += sizeof(command);
        } else if (op == GlOp::Draw) {
            GlDrawCommand command;
            std::memcpy(&command, pAt, sizeof(command));
            Draw(command);
            pAt += sizeof(command);
        } else {
            GlTextCommand command;
            std::memcpy(&command, pAt, sizeof(command));
            pAt += sizeof(command);
            // Vertex records are handed to GL as they lie in the list; GL copies them unaligned.
            DrawText(command.nAtlas, reinterpret_cast<const GlTextVertex*>(pAt), command.nVertices);
            pAt += sizeof(GlTextVertex) * command.nVertices;
        }
    }
}

void GlRenderer::Clear(const GlClearCommand& command)
{
    GLbitfield nMask = 0;
    if ((command.nFlags & kClearTarget) != 0) {
        const uint32_t c = command.nColour;
        glClearColor(static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>(c >> 24) / 255.0f);
        nMask |= GL_COLOR_BUFFER_BIT;
    }
    if ((command.nFlags & kClearDepth) != 0) {
        glClearDepth(command.fDepth);
        glDepthMask(GL_TRUE);
        nMask |= GL_DEPTH_BUFFER_BIT;
    }
    if ((command.nFlags & kClearStencil) != 0) {
        glClearStencil(static_cast<GLint>(command.nStencil));
        nMask |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(nMask);
}

void GlRenderer::Draw(const GlDrawCommand& command)
{
    if (!m_bSceneReady) {
        glUseProgram(m_Scene.Name());
        glBindVertexArray(m_SceneArray.Name());
        glBindSampler(0, m_Sampler.Name());
        glActiveTexture(GL_TEXTURE0);
        m_nBuffer = 0;
        m_nStride = 0;
        m_nTexture = ~0u;
    }
    ApplyState(command.state);
    m_bSceneReady = true;
    if (command.nBuffer != m_nBuffer || command.nStride != m_nStride) {
        m_nBuffer = command.nBuffer;
        m_nStride = command.nStride;
        const auto nStride = static_cast<GLsizei>(command.nStride);
        glBindBuffer(GL_ARRAY_BUFFER, command.nBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, nStride, Offset(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, nStride, Offset(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, nStride, Offset(24));
    }
    if (command.nTexture != m_nTexture) {
        m_nTexture = command.nTexture;
        glBindTexture(GL_TEXTURE_2D, command.nTexture);
        glUniform1i(m_nHasTexture, command.nTexture != 0 ? 1 : 0);
    }
    glUniformMatrix4fv(m_nWorldViewProjection, 1, GL_FALSE, command.afWorldViewProjection);
    glUniform4fv(m_nDiffuse, 1, command.afDiffuse);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(command.nStartVertex), static_cast<GLsizei>(command.nVertices));
}

void GlRenderer::ApplyState(const GlDrawState& state)
{
    const bool bAll = !m_bSceneReady;
    const GlDrawState& old = m_State;
    if (bAll || state.bDepth != old.bDepth) {
        SetEnabled(GL_DEPTH_TEST, state.bDepth != 0);
        glDepthMask(GL_TRUE);
    }
    if (bAll || state.bBlend != old.bBlend) {
        SetEnabled(GL_BLEND, state.bBlend != 0);
    }
    if (bAll || state.nSourceBlend != old.nSourceBlend || state.nDestinationBlend != old.nDestinationBlend) {
        glBlendFunc(BlendFactorToGl(state.nSourceBlend), BlendFactorToGl(state.nDestinationBlend));
    }
    if (bAll || state.nCull != old.nCull) {
        // The game names the winding that is culled as it appears on screen; GL's window space has y
        // up like the screen, so counter-clockwise culling keeps clockwise triangles as front faces.
        const bool bCull = state.nCull != static_cast<uint32_t>(CullMode::None);
        SetEnabled(GL_CULL_FACE, bCull);
        glCullFace(GL_BACK);
        glFrontFace(state.nCull == static_cast<uint32_t>(CullMode::Clockwise) ? GL_CCW : GL_CW);
    }
    if (bAll || state.nColourOperation != old.nColourOperation) {
        glUniform1i(m_nOperation, static_cast<GLint>(state.nColourOperation));
    }
    if (bAll || state.nColourArgument1 != old.nColourArgument1) {
        glUniform1i(m_nArgument1, static_cast<GLint>(state.nColourArgument1));
    }
    if (bAll || state.nColourArgument2 != old.nColourArgument2) {
        glUniform1i(m_nArgument2, static_cast<GLint>(state.nColourArgument2));
    }
    if (bAll || state.nMinFilter != old.nMinFilter || state.nMagFilter != old.nMagFilter ||
        state.nMipFilter != old.nMipFilter) {
        ApplyFilters(state);
    }
    m_State = state;
}

void GlRenderer::ApplyFilters(const GlDrawState& state)
{
    const GLint nMag = state.nMagFilter == static_cast<uint32_t>(TextureFilter::Linear) ? GL_LINEAR : GL_NEAREST;
    glSamplerParameteri(m_Sampler.Name(), GL_TEXTURE_MAG_FILTER, nMag);
    glSamplerParameteri(m_Sampler.Name(), GL_TEXTURE_MIN_FILTER, MinFilterToGl(state.nMinFilter, state.nMipFilter));
}

void GlRenderer::DrawText(uint32_t nAtlas, const GlTextVertex* pVertices, uint32_t nVertices)
{
    Forget();
    if (nVertices == 0) {
        return;
    }
    glUseProgram(m_Text.Name());
    glUniform2f(m_nScreen, static_cast<float>(m_nWidth), static_cast<float>(m_nHeight));
    glBindVertexArray(m_TextArray.Name());
    glBindBuffer(GL_ARRAY_BUFFER, m_TextBuffer.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(GlTextVertex) * nVertices), pVertices,
                 GL_STREAM_DRAW);
    glBindSampler(0, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, nAtlas);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(nVertices));
}
