// The renderer behind the GL device: the programs, and the replay of a frame's command list
// (see GlRenderer.h).
//
// Index of this file (search for "[SECTION]"):
//   Shaders     the scene's program for each kind of texture, and the text's
//   GL states   the game's blend factors and filters in GL's terms; which draws make one batch
//   Programs    building them, at start and when a combination is first met
//   Planning    a frame's steps and batches, copies of one mesh nearest first
//   Drawing     a clear, a batch, the state it needs, the text
#include "platform/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "platform/Device.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlSceneShader.h"
#include "platform/gl/GlTextShader.h"

// [SECTION] Shaders

// Depth arrives in the game's [0, 1] range and is moved to GL's [-1, 1] clip range. The matrix is
// the game's row-vector matrix given rows first, which GL reads as its transpose: M^T * p = p * M.
// Matrix, colour and texture layer come per instance, so copies of one mesh are drawn together.
const char kSceneVertexShader[] = R"(layout(location = 0) in vec3 aPosition;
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

// Window pixels with y down to clip space. The text hands its fragment shader the scene's own
// varyings (texture coordinates, then a flat colour and a flat float: here the alpha), read the
// same way: llvmpipe compiles its triangle set-up for each layout of fragment inputs, without its
// disk cache, so the text and the table share one set-up instead of paying a second at start. A
// glyph quad and a panel have one colour at every corner, so a flat colour draws them as before.
const char kTextVertexShader[] = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreen;
out vec2 vUv;
flat out vec4 vDiffuse;
flat out float vLayer;
void main()
{
    gl_Position = vec4(2.0 * aPosition.x / uScreen.x - 1.0, 1.0 - 2.0 * aPosition.y / uScreen.y, 0.0, 1.0);
    vUv = aUv;
    vec4 colour = aColour.bgra;
    vDiffuse = vec4(colour.rgb, 1.0);
    vLayer = colour.a;
}
)";

const char kTextFragmentShader[] = R"(in vec2 vUv;
flat in vec4 vDiffuse;
flat in float vLayer;
uniform sampler2D uAtlas;
out vec4 oColour;
void main()
{
    // A negative u marks a filled panel (kSolidU): full cover, no glyph.
    float fCover = vUv.x < 0.0 ? 1.0 : texture(uAtlas, vUv).r;
    oColour = vec4(vDiffuse.rgb, vLayer * fCover);
}
)";

namespace {

// Texture stage 0: operation and arguments use the game's values (2 texture, 4 modulate, ...).
// TEXTURE_KIND is fixed per program: 0 none (white), 1 a 2D texture, 2 a layer of an array texture.
// One program for each kind, because llvmpipe runs both sides of a branch for every pixel: an
// untextured mesh then samples nothing, and a textured one samples once. MODULATE programs
// multiply the texture by the diffuse colour, the scene's one combination, without the choice.
const char kSceneFragmentBody[] = R"(
in vec2 vUv;
flat in vec4 vDiffuse;
flat in float vLayer;
uniform sampler2D uTexture;
uniform sampler2DArray uTextureArray;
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
#if TEXTURE_KIND == 1
    vec4 texel = texture(uTexture, vUv);
#elif TEXTURE_KIND == 2
    vec4 texel = texture(uTextureArray, vec3(vUv, vLayer));
#else
    vec4 texel = vec4(1.0);
#endif
#if MODULATE
    vec3 rgb = texel.rgb * vDiffuse.rgb;
#else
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
#endif
    oColour = vec4(rgb, texel.a);
}
)";

// [SECTION] GL states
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

// Texture stage 0 multiplies the texture by the diffuse colour (a texture argument and one other).
bool Modulates(const GlDrawState& state)
{
    constexpr auto kTexture = static_cast<uint32_t>(TextureArgument::Texture);
    return state.nColourOperation == static_cast<uint32_t>(TextureOperation::Modulate) &&
           (state.nColourArgument1 == kTexture) != (state.nColourArgument2 == kTexture);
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

// Drawn with the depth test and no blend: its place among other such draws does not show.
bool IsOpaque(const GlDrawCommand& command)
{
    return command.state.bDepth != 0 && command.state.bBlend == 0;
}

// The nearest clip w of the draw's bounding sphere. For a row-vector matrix w is
// p . (m03, m13, m23) + m33, so over a sphere it falls by at most the radius times that vector's length.
// The nearest and the farthest clip w of the draw's bounding sphere.
std::pair<float, float> DepthRange(const GlDrawCommand& command)
{
    const float* m = command.afWorldViewProjection;
    const float* c = command.afBounds;
    const float fCentre = c[0] * m[3] + c[1] * m[7] + c[2] * m[11] + m[15];
    const float fReach = c[3] * std::sqrt(m[3] * m[3] + m[7] * m[7] + m[11] * m[11]);
    return {fCentre - fReach, fCentre + fReach};
}

float NearestDepth(const GlDrawCommand& command)
{
    return DepthRange(command).first;
}

// Whether an opaque draw lies wholly in front of a blended one: drawn before it instead of after,
// it still hides the blended draw wherever the two meet, so the picture is the same.
bool WhollyInFront(const GlDrawCommand& opaque, const GlDrawCommand& blended)
{
    const float fFarthest = DepthRange(opaque).second;
    return fFarthest > 0.0f && fFarthest < DepthRange(blended).first;
}

}  // namespace

// [SECTION] Programs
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
    m_pLife = pLife;
    // The program every picture of the table draws with (each is a layer of an array); the others
    // are made when first drawn with, so the start compiles one scene program.
    if (Failed(BuildScene(kArrayKind, true, pLife, &m_aScene[SceneIndex(kArrayKind, true)]))) {
        return E_FAIL;
    }
    if (Failed(GlProgram::Create(kTextVertexShader, kTextFragmentShader, pLife, &m_Text))) {
        return E_FAIL;
    }
    m_nScreen = m_Text.Uniform("uScreen");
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
    // An ARGB word is stored B, G, R, A; the shader swizzles it (GL_BGRA as a size is not in WebGL).
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, Offset(offsetof(GlTextVertex, nColour)));
    glBindVertexArray(0);
    glDepthFunc(GL_LEQUAL);  // the game's default depth comparison
    return glGetError() == GL_NO_ERROR ? S_OK : E_FAIL;
}

Status GlRenderer::BuildScene(int32_t nKind, bool bModulate, const std::shared_ptr<GlContextLife>& pLife,
                              SceneProgram* pScene)
{
    const std::string sFragment = "#define TEXTURE_KIND " + std::to_string(nKind) + "\n#define MODULATE " +
                                  (bModulate ? "1" : "0") + "\n" + kSceneFragmentBody;
    if (Failed(GlProgram::Create(kSceneVertexShader, sFragment.c_str(), pLife, &pScene->program))) {
        return E_FAIL;
    }
    const GlProgram& program = pScene->program;
    pScene->nOperation = program.Uniform("uOperation");
    pScene->nArgument1 = program.Uniform("uArgument1");
    pScene->nArgument2 = program.Uniform("uArgument2");
    glUseProgram(program.Name());
    glUniform1i(program.Uniform("uTexture"), 0);
    glUniform1i(program.Uniform("uTextureArray"), 1);
    return S_OK;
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

// [SECTION] Planning
void GlRenderer::Replay(const GlFrame& frame)
{
    Forget();
    Plan(frame);
    if (!m_aInstances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer.Name());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_aInstances.size()), m_aInstances.data(),
                     GL_STREAM_DRAW);
    }
    m_nDrawCalls = 0;
    for (const Step& step : m_aSteps) {
        if (step.pOp == nullptr) {
            const PlannedBatch& batch = m_aBatches[step.nBatch];
            m_Batch = batch.command;
            m_nBatchFirst = batch.nFirst;
            m_nBatchCount = batch.nCount;
            SetLessDepth(batch.bLessDepth);
            DrawBatch();
            continue;
        }
        GlOp op = GlOp::Frame;
        std::memcpy(&op, step.pOp, sizeof(op));
        if (op == GlOp::Frame) {
            GlFrameCommand command;
            std::memcpy(&command, step.pOp, sizeof(command));
            SetViewport(command.nWidth, command.nHeight);
        } else if (op == GlOp::Clear) {
            GlClearCommand command;
            std::memcpy(&command, step.pOp, sizeof(command));
            Clear(command);
        } else {
            GlTextCommand command;
            std::memcpy(&command, step.pOp, sizeof(command));
            // Vertex records are handed to GL as they lie in the list; GL copies them unaligned.
            DrawText(command.nAtlas, reinterpret_cast<const GlTextVertex*>(step.pOp + sizeof(command)),
                     command.nVertices);
        }
    }
}

// The frame's steps in the order they are drawn, and every draw's instance record in the order of
// its batch. Between clears and text, the opaque copies of one mesh are one batch (GatherOpaque,
// PlanScene), drawn nearest first (PlanOpaqueRun).
void GlRenderer::Plan(const GlFrame& frame)
{
    m_aInstances.clear();
    m_aSteps.clear();
    m_bDepthCleared = false;
    m_aBatches.clear();
    m_aOpaque.clear();
    m_aOpaqueBatches.clear();
    m_aBlended.clear();
    const uint8_t* pAt = frame.Bytes().data();
    const uint8_t* const pEnd = pAt + frame.Bytes().size();
    while (pAt < pEnd) {
        GlOp op = GlOp::Frame;
        std::memcpy(&op, pAt, sizeof(op));
        if (op == GlOp::Draw) {
            GlDrawCommand command;
            std::memcpy(&command, pAt, sizeof(command));
            pAt += sizeof(command);
            if (IsOpaque(command)) {
                GatherOpaque(command);
            } else {
                m_aBlended.push_back(command);
            }
            continue;
        }
        PlanScene();
        m_aSteps.push_back(Step{pAt, 0});
        if (op == GlOp::Frame) {
            pAt += sizeof(GlFrameCommand);
        } else if (op == GlOp::Clear) {
            GlClearCommand command;
            std::memcpy(&command, pAt, sizeof(command));
            m_bDepthCleared = m_bDepthCleared || (command.nFlags & kClearDepth) != 0;
            pAt += sizeof(GlClearCommand);
        } else {
            GlTextCommand command;
            std::memcpy(&command, pAt, sizeof(command));
            pAt += sizeof(command) + sizeof(GlTextVertex) * command.nVertices;
        }
    }
    PlanScene();
}

// An opaque draw joins the copies of its mesh drawn earlier in the scene, and that batch moves
// behind the others: each batch is drawn where its last copy was.
void GlRenderer::GatherOpaque(const GlDrawCommand& command)
{
    // One that might lie behind a blended draw of the scene must come after it: the scene so far
    // is planned first.
    if (std::any_of(m_aBlended.begin(), m_aBlended.end(),
                    [&](const GlDrawCommand& blended) { return !WhollyInFront(command, blended); })) {
        PlanScene();
    }
    auto batch = std::find_if(
        m_aOpaqueBatches.begin(), m_aOpaqueBatches.end(),
        [&](const std::vector<GlDrawCommand>& copies) { return SameBatch(copies.front(), command); });
    if (batch == m_aOpaqueBatches.end()) {
        m_aOpaqueBatches.emplace_back(1, command);
        return;
    }
    batch->push_back(command);
    std::rotate(batch, batch + 1, m_aOpaqueBatches.end());
}

// The scene's opaque batches, each one call, then its blended draws in their order. The depth test
// hides the order of opaque draws except where two meshes lie at the same depth, where the later
// one wins: a batch drawn where its last copy was keeps every piece after the rack it stands in and
// the hand after all, and the picture tests show the pictures unchanged. A blended marker
// multiplies whatever lies behind it, all of which is drawn by then (GatherOpaque).
//
// The first opaque batches after a depth clear are drawn in the reverse order under a less-than
// depth test: the later of two draws at one depth still wins, as it does in the forward order
// under less-or-equal, so the picture is the same, and the nearer draws come first (the hand and
// the boards before the felt they stand on), so llvmpipe's depth test skips shading what they hide.
// Batches after a blended draw keep the forward order: they must win ties with all drawn before.
void GlRenderer::PlanScene()
{
    m_bPlanLess = m_bDepthCleared && !m_aOpaqueBatches.empty();
    if (m_bPlanLess) {
        m_bDepthCleared = false;
        for (auto copies = m_aOpaqueBatches.rbegin(); copies != m_aOpaqueBatches.rend(); ++copies) {
            m_aOpaque.swap(*copies);
            PlanOpaqueRun();
        }
    } else {
        for (std::vector<GlDrawCommand>& copies : m_aOpaqueBatches) {
            m_aOpaque.swap(copies);
            PlanOpaqueRun();
        }
    }
    m_bPlanLess = false;
    m_aOpaqueBatches.clear();
    for (const GlDrawCommand& command : m_aBlended) {
        PlanDraw(command);
    }
    m_aBlended.clear();
}

// Joins the last batch when it is the last step and draws the same way; else starts a batch.
void GlRenderer::PlanDraw(const GlDrawCommand& command)
{
    const auto nInstance = static_cast<uint32_t>(m_aInstances.size() / sizeof(Instance));
    Instance instance;
    std::memcpy(instance.afWorldViewProjection, command.afWorldViewProjection,
                sizeof(instance.afWorldViewProjection));
    std::memcpy(instance.afDiffuse, command.afDiffuse, sizeof(instance.afDiffuse));
    instance.fLayer = command.nLayer == kNotALayer ? 0.0f : static_cast<float>(command.nLayer);
    const auto* pBytes = reinterpret_cast<const uint8_t*>(&instance);
    m_aInstances.insert(m_aInstances.end(), pBytes, pBytes + sizeof(instance));
    if (!m_aSteps.empty() && m_aSteps.back().pOp == nullptr) {
        PlannedBatch& last = m_aBatches[m_aSteps.back().nBatch];
        if (last.bLessDepth == m_bPlanLess && SameBatch(last.command, command)) {
            ++last.nCount;
            return;
        }
    }
    m_aBatches.push_back(PlannedBatch{command, nInstance, 1, m_bPlanLess});
    m_aSteps.push_back(Step{nullptr, m_aBatches.size() - 1});
}

// Copies of one mesh drawn one after another with the same opaque, depth-tested state go nearest
// first: llvmpipe's early depth test then skips the hidden pixels of the copies behind. Their order
// cannot show (copies that touch meet only in faces turned away and culled). Different meshes keep
// their recorded order: under the game's less-or-equal depth test a later mesh wins where two lie
// at the same depth, and a reordering would change which.
void GlRenderer::PlanOpaqueRun()
{
    if (m_aOpaque.empty()) {
        return;
    }
    m_aNearest.clear();
    for (size_t i = 0; i < m_aOpaque.size(); ++i) {
        m_aNearest.emplace_back(NearestDepth(m_aOpaque[i]), i);
    }
    std::stable_sort(m_aNearest.begin(), m_aNearest.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& nearest : m_aNearest) {
        PlanDraw(m_aOpaque[nearest.second]);
    }
    m_aOpaque.clear();
}

// [SECTION] Drawing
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
        GlClearDepthTo(command.fDepth);
        glDepthMask(GL_TRUE);
        nMask |= GL_DEPTH_BUFFER_BIT;
    }
    if ((command.nFlags & kClearStencil) != 0) {
        glClearStencil(static_cast<GLint>(command.nStencil));
        nMask |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(nMask);
}

void GlRenderer::SetLessDepth(bool bLess)
{
    if (bLess != m_bLessDepth) {
        m_bLessDepth = bLess;
        glDepthFunc(bLess ? GL_LESS : GL_LEQUAL);
    }
}

void GlRenderer::DrawBatch()
{
    if (m_nBatchCount == 0) {
        return;
    }
    const GlDrawCommand& command = m_Batch;
    const int32_t nKind = command.nTexture == 0 ? 0 : (command.nLayer != kNotALayer ? kArrayKind : 1);
    const bool bModulate = Modulates(command.state);
    const int32_t nScene = SceneIndex(nKind, bModulate);
    if (!m_aScene[nScene].program.Name() &&
        Failed(BuildScene(nKind, bModulate, m_pLife, &m_aScene[nScene]))) {
        m_nBatchCount = 0;
        return;
    }
    if (!m_bSceneReady) {
        m_nScene = -1;
        glBindVertexArray(m_SceneArray.Name());
        glBindSampler(0, m_Sampler.Name());
        glBindSampler(1, m_Sampler.Name());
        m_nBuffer = 0;
        m_nStride = 0;
        m_nTexture = ~0u;
    }
    const bool bNewProgram = nScene != m_nScene;
    if (bNewProgram) {
        m_nScene = nScene;
        glUseProgram(m_aScene[nScene].program.Name());
    }
    ApplyState(command.state, bNewProgram);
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

// A program just put in use gets the combiner's uniforms again: each program keeps its own.
void GlRenderer::ApplyState(const GlDrawState& state, bool bNewProgram)
{
    const bool bAll = !m_bSceneReady;
    const bool bCombiner = bAll || bNewProgram;
    const SceneProgram& scene = m_aScene[m_nScene];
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
    if (bCombiner || state.nColourOperation != old.nColourOperation) {
        glUniform1i(scene.nOperation, static_cast<GLint>(state.nColourOperation));
    }
    if (bCombiner || state.nColourArgument1 != old.nColourArgument1) {
        glUniform1i(scene.nArgument1, static_cast<GLint>(state.nColourArgument1));
    }
    if (bCombiner || state.nColourArgument2 != old.nColourArgument2) {
        glUniform1i(scene.nArgument2, static_cast<GLint>(state.nColourArgument2));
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
