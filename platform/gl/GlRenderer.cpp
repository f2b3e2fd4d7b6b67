#include "platform/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <cstring>

#include "platform/Device.h"

namespace {

// Depth arrives in the game's [0, 1] range and is moved to GL's [-1, 1] clip range. The matrix is
// the game's row-vector matrix given rows first, which GL reads as its transpose: M^T * p = p * M.
// Matrix, colour and texture layer come per instance, so copies of one mesh are drawn together.
const char kSceneVertex[] = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aWorldViewProjection;
layout(location = 7) in vec4 aDiffuse;
layout(location = 8) in float aLayer;
out vec2 vUv;
flat out vec4 vDiffuse;
flat out float vLayer;
void main()
{
    vec4 p = aWorldViewProjection * vec4(aPosition, 1.0);
    p.z = 2.0 * p.z - p.w;
    gl_Position = p;
    vUv = aUv;
    vDiffuse = aDiffuse;
    vLayer = aLayer;
}
)";

// Texture stage 0: operation and arguments use the game's values (2 texture, 4 modulate, ...).
// uTextureKind: 0 none (white), 1 a 2D texture, 2 a layer of an array texture.
const char kSceneFragment[] = R"(#version 330 core
in vec2 vUv;
flat in vec4 vDiffuse;
flat in float vLayer;
uniform sampler2D uTexture;
uniform sampler2DArray uTextureArray;
uniform int uTextureKind;
uniform int uOperation;
uniform int uArgument1;
uniform int uArgument2;
out vec4 oColour;
vec3 Argument(int n, vec4 texel)
{
    return n == 2 ? texel.rgb : vDiffuse.rgb;
}
void main()
{
    vec4 texel = vec4(1.0);
    if (uTextureKind == 1) {
        texel = texture(uTexture, vUv);
    } else if (uTextureKind == 2) {
        texel = texture(uTextureArray, vec3(vUv, vLayer));
    }
    vec3 a1 = Argument(uArgument1, texel);
    vec3 a2 = Argument(uArgument2, texel);
    vec3 rgb = vDiffuse.rgb;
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
    switch (static_cast<BlendFactor>(nFactor)) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::SourceColour:
            return GL_SRC_COLOR;
        case BlendFactor::InverseSourceColour:
            return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SourceAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::InverseSourceAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DestinationAlpha:
            return GL_DST_ALPHA;
        case BlendFactor::InverseDestinationAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::DestinationColour:
            return GL_DST_COLOR;
        case BlendFactor::InverseDestinationColour:
            return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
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

const void* Offset(size_t nBytes)
{
    return reinterpret_cast<const void*>(nBytes);
}

// What one instance of a batch gets: its matrix rows, diffuse colour and texture layer.
struct Instance {
    float afWorldViewProjection[16];
    float afDiffuse[4];
    float fLayer;
};
constexpr uint32_t kInstanceLocation = 3;  // the matrix takes 3 to 6, the colour 7, the layer 8

// Draws that can be one instanced call: the same vertices, states and bound texture.
bool SameBatch(const GlDrawCommand& a, const GlDrawCommand& b)
{
    return a.nGeometry == b.nGeometry && a.nStride == b.nStride && a.nStartVertex == b.nStartVertex &&
           a.nVertices == b.nVertices && a.nTexture == b.nTexture &&
           std::memcmp(&a.state, &b.state, sizeof(a.state)) == 0;
}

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
    m_nTextureKind = m_Scene.Uniform("uTextureKind");
    m_nOperation = m_Scene.Uniform("uOperation");
    m_nArgument1 = m_Scene.Uniform("uArgument1");
    m_nArgument2 = m_Scene.Uniform("uArgument2");
    m_nScreen = m_Text.Uniform("uScreen");
    glUseProgram(m_Scene.Name());
    glUniform1i(m_Scene.Uniform("uTexture"), 0);
    glUniform1i(m_Scene.Uniform("uTextureArray"), 1);
    glUseProgram(m_Text.Name());
    glUniform1i(m_Text.Uniform("uAtlas"), 0);

    m_SceneArray = GlHandle(GlObjectKind::VertexArray, pLife);
    m_InstanceBuffer = GlHandle(GlObjectKind::Buffer, pLife);
    glBindVertexArray(m_SceneArray.Name());
    for (uint32_t nLocation = kInstanceLocation; nLocation <= kInstanceLocation + 5; ++nLocation) {
        glEnableVertexAttribArray(nLocation);
        glVertexAttribDivisor(nLocation, 1);
    }
    glBindVertexArray(0);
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
    glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          Offset(offsetof(GlTextVertex, nColour)));
    glBindVertexArray(0);
    glDepthFunc(GL_LEQUAL);  // the game's default depth comparison
    return glGetError() == GL_NO_ERROR ? S_OK : E_FAIL;
}

void GlRenderer::Forget()
{
    m_bSceneReady = false;
}

void GlRenderer::SetViewport(int32_t nWidth, int32_t nHeight)
{
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    glViewport(0, 0, nWidth, nHeight);
}

void GlRenderer::Replay(const GlFrame& frame)
{
    Forget();
    UploadInstances(frame);
    m_nDrawCalls = 0;
    m_nBatchFirst = 0;
    m_nBatchCount = 0;
    uint32_t nInstance = 0;
    const uint8_t* pAt = frame.Bytes().data();
    const uint8_t* const pEnd = pAt + frame.Bytes().size();
    while (pAt < pEnd) {
        GlOp op = GlOp::Frame;
        std::memcpy(&op, pAt, sizeof(op));
        if (op == GlOp::Draw) {
            GlDrawCommand command;
            std::memcpy(&command, pAt, sizeof(command));
            if (m_nBatchCount == 0 || !SameBatch(m_Batch, command)) {
                DrawBatch();
                m_Batch = command;
                m_nBatchFirst = nInstance;
            }
            ++m_nBatchCount;
            ++nInstance;
            pAt += sizeof(command);
            continue;
        }
        DrawBatch();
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
        } else {
            GlTextCommand command;
            std::memcpy(&command, pAt, sizeof(command));
            pAt += sizeof(command);
            // Vertex records are handed to GL as they lie in the list; GL copies them unaligned.
            DrawText(command.nAtlas, reinterpret_cast<const GlTextVertex*>(pAt), command.nVertices);
            pAt += sizeof(GlTextVertex) * command.nVertices;
        }
    }
    DrawBatch();
}

// Every draw's instance record, in the list's order, in one buffer for the whole frame.
void GlRenderer::UploadInstances(const GlFrame& frame)
{
    m_aInstances.clear();
    const uint8_t* pAt = frame.Bytes().data();
    const uint8_t* const pEnd = pAt + frame.Bytes().size();
    while (pAt < pEnd) {
        GlOp op = GlOp::Frame;
        std::memcpy(&op, pAt, sizeof(op));
        if (op == GlOp::Draw) {
            GlDrawCommand command;
            std::memcpy(&command, pAt, sizeof(command));
            Instance instance;
            std::memcpy(instance.afWorldViewProjection, command.afWorldViewProjection,
                        sizeof(instance.afWorldViewProjection));
            std::memcpy(instance.afDiffuse, command.afDiffuse, sizeof(instance.afDiffuse));
            instance.fLayer = command.nLayer == kNotALayer ? 0.0f : static_cast<float>(command.nLayer);
            const auto* pBytes = reinterpret_cast<const uint8_t*>(&instance);
            m_aInstances.insert(m_aInstances.end(), pBytes, pBytes + sizeof(instance));
            pAt += sizeof(command);
        } else if (op == GlOp::Frame) {
            pAt += sizeof(GlFrameCommand);
        } else if (op == GlOp::Clear) {
            pAt += sizeof(GlClearCommand);
        } else {
            GlTextCommand command;
            std::memcpy(&command, pAt, sizeof(command));
            pAt += sizeof(command) + sizeof(GlTextVertex) * command.nVertices;
        }
    }
    if (!m_aInstances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer.Name());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_aInstances.size()), m_aInstances.data(),
                     GL_STREAM_DRAW);
    }
}

void GlRenderer::Clear(const GlClearCommand& command)
{
    GLbitfield nMask = 0;
    if ((command.nFlags & kClearTarget) != 0) {
        const uint32_t c = command.nColour;
        glClearColor(static_cast<float>((c >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((c >> 8) & 0xFF) / 255.0f, static_cast<float>(c & 0xFF) / 255.0f,
                     static_cast<float>(c >> 24) / 255.0f);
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

void GlRenderer::DrawBatch()
{
    if (m_nBatchCount == 0) {
        return;
    }
    const GlDrawCommand& command = m_Batch;
    if (!m_bSceneReady) {
        glUseProgram(m_Scene.Name());
        glBindVertexArray(m_SceneArray.Name());
        glBindSampler(0, m_Sampler.Name());
        glBindSampler(1, m_Sampler.Name());
        m_nBuffer = 0;
        m_nStride = 0;
        m_nTexture = ~0u;
    }
    ApplyState(command.state);
    m_bSceneReady = true;
    if (command.nGeometry != m_nBuffer || command.nStride != m_nStride) {
        m_nBuffer = command.nGeometry;
        m_nStride = command.nStride;
        const auto nStride = static_cast<GLsizei>(command.nStride);
        glBindBuffer(GL_ARRAY_BUFFER, command.nGeometry);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, nStride, Offset(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, nStride, Offset(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, nStride, Offset(24));
    }
    if (command.nTexture != m_nTexture) {
        m_nTexture = command.nTexture;
        const bool bLayer = command.nLayer != kNotALayer;
        glActiveTexture(bLayer ? GL_TEXTURE1 : GL_TEXTURE0);
        glBindTexture(bLayer ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D, command.nTexture);
        glUniform1i(m_nTextureKind, command.nTexture == 0 ? 0 : (bLayer ? 2 : 1));
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer.Name());
    constexpr auto kStride = static_cast<GLsizei>(sizeof(Instance));
    const size_t nFirst = sizeof(Instance) * m_nBatchFirst;
    for (uint32_t nRow = 0; nRow < 4; ++nRow) {
        glVertexAttribPointer(kInstanceLocation + nRow, 4, GL_FLOAT, GL_FALSE, kStride,
                              Offset(nFirst + offsetof(Instance, afWorldViewProjection) + 16 * nRow));
    }
    glVertexAttribPointer(kInstanceLocation + 4, 4, GL_FLOAT, GL_FALSE, kStride,
                          Offset(nFirst + offsetof(Instance, afDiffuse)));
    glVertexAttribPointer(kInstanceLocation + 5, 1, GL_FLOAT, GL_FALSE, kStride,
                          Offset(nFirst + offsetof(Instance, fLayer)));
    glDrawArraysInstanced(GL_TRIANGLES, static_cast<GLint>(command.nStartVertex),
                          static_cast<GLsizei>(command.nVertices), static_cast<GLsizei>(m_nBatchCount));
    m_nBatchCount = 0;
    ++m_nDrawCalls;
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
    const GLint nMag =
        state.nMagFilter == static_cast<uint32_t>(TextureFilter::Linear) ? GL_LINEAR : GL_NEAREST;
    glSamplerParameteri(m_Sampler.Name(), GL_TEXTURE_MAG_FILTER, nMag);
    glSamplerParameteri(m_Sampler.Name(), GL_TEXTURE_MIN_FILTER,
                        MinFilterToGl(state.nMinFilter, state.nMipFilter));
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
