// The GL device: the game's device calls recorded as a frame's command list, replayed and
// presented only when the frame differs from the one on screen.
//
// Index of this file (search for "[SECTION]"):
//   Creation         the context's device, its renderer and the pictures read ahead
//   Frame recording  clears, scenes, draws and text into the frame's command list
//   States           transforms, material, render and texture stage states, texture, stream
//   Objects          vertex buffers, textures (one array for the faces), the text font
//   Presenting       the back buffer, a changed frame replayed, the notice, the context lost,
//                    pixels read back
#include "platform/gl/GlDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <typeinfo>
#include <utility>

#include "core/FreedMemory.h"
#include "core/ParallelEach.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/GlTextFont.h"
#include "platform/gl/GlTexture.h"
#include "platform/gl/GlTextureArray.h"
#include "platform/gl/GlVertexBuffer.h"

namespace {

constexpr uint32_t kMeshStride = 32;
constexpr uint32_t kNoticeBackground = 0xFFF0F0F0;  // the window's default background
constexpr uint32_t kNoticeText = 0xFF000000;
constexpr uint32_t kFramesBeforeImagesGo = 2;

bool InRange(uint32_t nValue, uint32_t nFirst, uint32_t nLast)
{
    return nValue >= nFirst && nValue <= nLast;
}

float Channel(uint32_t nColour, int nShift)
{
    return static_cast<float>((nColour >> nShift) & 0xFF) / 255.0f;
}

// The device's own object behind an interface, or null for any other kind. The GL classes are
// final, so comparing the exact type is enough; it costs a fraction of a cross-cast, which the
// frame paid for every draw's texture and buffer.
template <typename Gl, typename Interface>
Gl* Ours(Interface* pObject)
{
    return typeid(*pObject) == typeid(Gl) ? static_cast<Gl*>(pObject) : nullptr;
}

}  // namespace

// [SECTION] Creation
GlDevice::GlDevice(std::shared_ptr<GlContextLife> pLife, std::unique_ptr<GlRenderer> pRenderer,
                   std::shared_ptr<ImageFileCache> pImages, std::shared_ptr<FontReadAhead> pFonts)
    : m_pLife(std::move(pLife)),
      m_pRenderer(std::move(pRenderer)),
      m_pImageCache(std::move(pImages)),
      m_pFontsAhead(std::move(pFonts))
{
    GLint anViewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, anViewport);
    m_nWidth = anViewport[2];
    m_nHeight = anViewport[3];
}

GlDevice::~GlDevice() = default;

Status GlDevice::Create(std::unique_ptr<GlDevice>* ppDevice, std::shared_ptr<ImageFileCache> pImages,
                        std::shared_ptr<FontReadAhead> pFonts)
{
    char szHave[64] = {};
    if (!GlContextIsEnough(szHave, static_cast<int>(sizeof(szHave)))) {
        std::fprintf(stderr, "OpenGL 3.3 is needed, the context offers %s\n", szHave);
        return E_FAIL;
    }
    auto pLife = std::make_shared<GlContextLife>();
    std::unique_ptr<GlRenderer> pRenderer;
    if (Failed(GlRenderer::Create(pLife, &pRenderer))) {
        return E_FAIL;
    }
    if (!pImages) {
        pImages = std::make_shared<ImageFileCache>();
    }
    ppDevice->reset(
        new GlDevice(std::move(pLife), std::move(pRenderer), std::move(pImages), std::move(pFonts)));
    return S_OK;
}

// [SECTION] Frame recording

void GlDevice::StartFrameIfNeeded()
{
    if (m_bFrameEnded) {  // the last frame was never handed to RenderFrame: it is not shown
        m_Recording.Reset();
        m_bFrameEnded = false;
    }
    if (m_Recording.IsEmpty()) {
        m_pLastGeometry.reset();
        m_aFrameGeometries.clear();
        GlFrameCommand command;
        command.nWidth = m_nWidth;
        command.nHeight = m_nHeight;
        m_Recording.Append(command);
    }
}

Status GlDevice::Clear(uint32_t nFlags, uint32_t nColour, float fDepth, uint32_t nStencil)
{
    if (!IsRecording()) {
        return E_FAIL;
    }
    StartFrameIfNeeded();
    GlClearCommand command;
    command.nFlags = nFlags;
    command.nColour = nColour;
    command.fDepth = std::clamp(fDepth, 0.0f, 1.0f);
    command.nStencil = nStencil;
    m_Recording.Append(command);
    return S_OK;
}

Status GlDevice::BeginScene()
{
    if (!IsRecording() || m_bInScene) {
        return E_FAIL;
    }
    StartFrameIfNeeded();
    m_bInScene = true;
    return S_OK;
}

Status GlDevice::EndScene()
{
    if (!m_bInScene) {
        return E_FAIL;
    }
    m_bInScene = false;
    m_bFrameEnded = true;
    return S_OK;
}

void GlDevice::ResolveDiffuse(float* pafColour) const
{
    if (!m_bLighting) {  // the mesh has no vertex colour: diffuse is opaque white
        std::fill(pafColour, pafColour + 4, 1.0f);
        return;
    }
    // No lights are ever enabled: what remains of lighting is the material under the ambient light.
    const ColourValue& ambient = m_Material.ambient;
    const ColourValue& emissive = m_Material.emissive;
    pafColour[0] = std::clamp(ambient.r * Channel(m_nAmbient, 16) + emissive.r, 0.0f, 1.0f);
    pafColour[1] = std::clamp(ambient.g * Channel(m_nAmbient, 8) + emissive.g, 0.0f, 1.0f);
    pafColour[2] = std::clamp(ambient.b * Channel(m_nAmbient, 0) + emissive.b, 0.0f, 1.0f);
    pafColour[3] = std::clamp(m_Material.diffuse.a, 0.0f, 1.0f);
}

// The buffer whose vertices a draw of pBuffer draws: the last draw's when the bytes are the same
// (copies of one mesh drawn in a row), else an earlier buffer of the frame with the same bytes (the
// pieces on each board, with a rack between them), else its own. That buffer's bytes go to GL.
uint32_t GlDevice::SharedGeometry(const std::shared_ptr<GlVertexBuffer>& pBuffer)
{
    constexpr size_t kMostGeometries = 32;  // a frame's distinct meshes, with room to spare
    std::shared_ptr<GlVertexBuffer> pOwner = pBuffer;
    if (std::shared_ptr<GlVertexBuffer> pLast = m_pLastGeometry.lock();
        pLast && pLast != pBuffer && pBuffer->SameContentAs(*pLast)) {
        pOwner = std::move(pLast);
    } else {
        const auto shared =
            std::find_if(m_aFrameGeometries.begin(), m_aFrameGeometries.end(), [&](const auto& known) {
                const std::shared_ptr<GlVertexBuffer> pKnown = known.lock();
                return pKnown && (pKnown == pBuffer || pBuffer->SameContentAs(*pKnown));
            });
        if (shared != m_aFrameGeometries.end()) {
            pOwner = shared->lock();
        } else if (m_aFrameGeometries.size() < kMostGeometries) {
            m_aFrameGeometries.emplace_back(pBuffer);
        }
    }
    pOwner->Upload();
    m_pLastGeometry = pOwner;
    return pOwner->Name();
}

Status GlDevice::DrawTriangleList(uint32_t nStartVertex, uint32_t nTriangles)
{
    const std::shared_ptr<GlVertexBuffer> pBuffer = m_pStream.lock();
    if (!m_bInScene || !IsRecording() || m_nVertexFormat != kVertexFormatMesh || !pBuffer ||
        m_nStride < kMeshStride) {
        return E_FAIL;
    }
    const uint64_t nVertices = uint64_t{nTriangles} * 3;
    if (nVertices == 0) {
        return S_OK;
    }
    if ((uint64_t{nStartVertex} + nVertices - 1) * m_nStride + kMeshStride > pBuffer->GetSize()) {
        return E_FAIL;
    }
    GlDrawCommand command;
    const Matrix4 worldViewProjection = m_World * m_View * m_Projection;
    std::memcpy(command.afWorldViewProjection, worldViewProjection.m, sizeof(command.afWorldViewProjection));
    ResolveDiffuse(command.afDiffuse);
    command.nBuffer = pBuffer->Name();
    command.nGeometry = SharedGeometry(pBuffer);
    command.nBufferSerial = pBuffer->Serial();
    command.nBufferVersion = pBuffer->Version();
    command.nStride = m_nStride;
    std::memcpy(command.afBounds, pBuffer->Bounds(m_nStride), sizeof(command.afBounds));
    command.nStartVertex = nStartVertex;
    command.nVertices = static_cast<uint32_t>(nVertices);
    if (const std::shared_ptr<GlTexture> pTexture = m_pTexture.lock()) {
        command.nTexture = pTexture->Name();
        command.nTextureSerial = pTexture->Serial();
        command.nLayer = pTexture->IsLayer() ? pTexture->Layer() : kNotALayer;
        m_Recording.Keep(pTexture);
    }
    command.state = m_State;
    m_Recording.Keep(pBuffer);
    m_Recording.Append(command);
    return S_OK;
}

Status GlDevice::RecordText(const GlTextFont& font, const std::vector<GlTextVertex>& aVertices)
{
    if (!m_bInScene || !IsRecording()) {
        return E_FAIL;
    }
    if (aVertices.empty()) {
        return S_OK;
    }
    GlTextCommand command;
    command.nAtlas = font.Atlas()->Name();
    command.nAtlasSerial = font.AtlasSerial();
    command.nVertices = static_cast<uint32_t>(aVertices.size());
    m_Recording.Append(command);
    m_Recording.AppendBytes(aVertices.data(), sizeof(GlTextVertex) * aVertices.size());
    m_Recording.Keep(font.Atlas());
    return S_OK;
}

// [SECTION] States

Status GlDevice::SetTransform(TransformType type, const Matrix4& matrix)
{
    switch (type) {
        case TransformType::World:
            m_World = matrix;
            return S_OK;
        case TransformType::View:
            m_View = matrix;
            return S_OK;
        case TransformType::Projection:
            m_Projection = matrix;
            return S_OK;
    }
    return E_FAIL;
}

Status GlDevice::SetMaterial(const Material& material)
{
    m_Material = material;
    return S_OK;
}

Status GlDevice::SetRenderState(RenderState state, uint32_t nValue)
{
    switch (state) {
        case RenderState::DepthEnable:
            m_State.bDepth = nValue != 0 ? 1 : 0;
            return S_OK;
        case RenderState::Dither:
        case RenderState::Specular:
            return S_OK;  // nothing to dither on a true-colour target; no lights
        case RenderState::Ambient:
            m_nAmbient = nValue;
            return S_OK;
        case RenderState::Lighting:
            m_bLighting = nValue != 0;
            return S_OK;
        case RenderState::AlphaBlendEnable:
            m_State.bBlend = nValue != 0 ? 1 : 0;
            return S_OK;
        case RenderState::SourceBlend:
        case RenderState::DestinationBlend:
            if (!InRange(nValue, static_cast<uint32_t>(BlendFactor::Zero),
                         static_cast<uint32_t>(BlendFactor::InverseDestinationColour))) {
                return E_FAIL;
            }
            (state == RenderState::SourceBlend ? m_State.nSourceBlend : m_State.nDestinationBlend) = nValue;
            return S_OK;
        case RenderState::CullMode:
            if (!InRange(nValue, 1, 3)) {
                return E_FAIL;
            }
            m_State.nCull = nValue;
            return S_OK;
    }
    return E_FAIL;
}

Status GlDevice::SetTextureStageState(uint32_t nStage, TextureStageState state, uint32_t nValue)
{
    if (nStage != 0) {
        return S_OK;  // one texture stage is drawn; the later stages stay disabled
    }
    switch (state) {
        case TextureStageState::ColourOperation:
            return InRange(nValue, 1, 4) ? (m_State.nColourOperation = nValue, S_OK) : E_FAIL;
        case TextureStageState::ColourArgument1:
            return InRange(nValue, 0, 2) ? (m_State.nColourArgument1 = nValue, S_OK) : E_FAIL;
        case TextureStageState::ColourArgument2:
            return InRange(nValue, 0, 2) ? (m_State.nColourArgument2 = nValue, S_OK) : E_FAIL;
        case TextureStageState::MinFilter:
            return InRange(nValue, 0, 2) ? (m_State.nMinFilter = nValue, S_OK) : E_FAIL;
        case TextureStageState::MagFilter:
            return InRange(nValue, 0, 2) ? (m_State.nMagFilter = nValue, S_OK) : E_FAIL;
        case TextureStageState::MipFilter:
            return InRange(nValue, 0, 2) ? (m_State.nMipFilter = nValue, S_OK) : E_FAIL;
    }
    return E_FAIL;
}

Status GlDevice::SetTexture(uint32_t nStage, Texture* pTexture)
{
    if (nStage != 0) {
        return S_OK;
    }
    if (pTexture == nullptr) {
        m_pTexture.reset();
        return S_OK;
    }
    auto* pOurs = Ours<GlTexture>(pTexture);
    if (pOurs == nullptr || pOurs->Life() != m_pLife.get()) {
        return E_FAIL;
    }
    m_pTexture = pOurs->weak_from_this();
    return S_OK;
}

Status GlDevice::SetVertexFormat(uint32_t nFormat)
{
    m_nVertexFormat = nFormat;
    return nFormat == kVertexFormatMesh ? S_OK : E_FAIL;
}

Status GlDevice::SetStreamSource(uint32_t nStream, VertexBuffer* pBuffer, uint32_t nStride)
{
    if (nStream != 0) {
        return E_FAIL;
    }
    if (pBuffer == nullptr) {
        m_pStream.reset();
        return S_OK;
    }
    auto* pOurs = Ours<GlVertexBuffer>(pBuffer);
    if (pOurs == nullptr || pOurs->Life() != m_pLife.get()) {
        return E_FAIL;
    }
    m_pStream = pOurs->weak_from_this();
    m_nStride = nStride;
    return S_OK;
}

// [SECTION] Objects

Status GlDevice::CreateVertexBuffer(uint32_t nBytes, uint32_t, VertexBufferRef* ppBuffer)
{
    ppBuffer->reset();
    if (!IsRecording() || nBytes == 0) {
        return E_FAIL;
    }
    *ppBuffer = std::make_shared<GlVertexBuffer>(nBytes, m_pLife);
    return S_OK;
}

Status GlDevice::CreateTextureFromFile(const char* szFile, TextureRef* ppTexture)
{
    ppTexture->reset();
    if (!IsRecording()) {
        return E_FAIL;
    }
    std::shared_ptr<const MipChain> pChain;
    if (Failed(m_pImageCache->Load(szFile, &pChain))) {  // it names the file on stderr
        return E_FAIL;
    }
    *ppTexture = MakeTexture(pChain);
    return S_OK;
}

std::shared_ptr<GlTexture> GlDevice::MakeTexture(const std::shared_ptr<const MipChain>& pChain)
{
    const auto it = m_SharedLayers.find(pChain.get());
    if (it == m_SharedLayers.end()) {
        return std::make_shared<GlTexture>(*pChain, m_pLife);
    }
    SharedLayer& shared = it->second;
    if (shared.nLayer == kNotALayer) {
        shared.nLayer = shared.pArray->Add(*pChain);
    }
    const MipLevel& top = pChain->front();
    return std::make_shared<GlTexture>(shared.pArray, shared.nLayer, top.nWidth, top.nHeight, m_pLife);
}

// Groups the decoded images by shape; every group of two or more gets an array with a layer each.
void GlDevice::MakeSharedArrays(const std::vector<std::string>& aDistinct)
{
    std::vector<std::vector<std::shared_ptr<const MipChain>>> aGroups;
    for (const std::string& sFile : aDistinct) {
        std::shared_ptr<const MipChain> pChain = m_pImageCache->Peek(sFile.c_str());
        if (!pChain || pChain->empty() || m_SharedLayers.count(pChain.get()) != 0) {
            continue;
        }
        auto group = std::find_if(aGroups.begin(), aGroups.end(), [&](const auto& aGroup) {
            return GlTextureArray::SameShape(*aGroup.front(), *pChain);
        });
        if (group == aGroups.end()) {
            aGroups.emplace_back();
            group = aGroups.end() - 1;
        }
        group->push_back(std::move(pChain));
    }
    for (const auto& aGroup : aGroups) {
        auto pArray =
            std::make_shared<GlTextureArray>(*aGroup.front(), static_cast<uint32_t>(aGroup.size()), m_pLife);
        for (const auto& pChain : aGroup) {
            m_SharedLayers[pChain.get()].pArray = pArray;
        }
    }
}

void GlDevice::ForgetLoading()
{
    m_nFramesSinceLoad = 0;
    const bool bHeldImages = m_pImageCache->GetCount() != 0;
    m_pImageCache->Clear();
    m_SharedLayers.clear();  // the textures made keep their arrays
    if (bHeldImages) {
        // The images were decoded on other threads, into heaps this thread's allocations do not
        // reuse: their pages go back to the system instead of staying with the process for good.
        ReturnFreedMemory();
    }
}

void GlDevice::PrefetchTextureFiles(const std::vector<std::string>& aFiles)
{
    if (!IsRecording()) {
        return;
    }
    std::vector<std::string> aDistinct = aFiles;
    std::sort(aDistinct.begin(), aDistinct.end());
    aDistinct.erase(std::unique(aDistinct.begin(), aDistinct.end()), aDistinct.end());
    // What a read-ahead or an earlier call decoded is there already: threads only for the rest.
    std::vector<std::string> aMissing;
    std::copy_if(aDistinct.begin(), aDistinct.end(), std::back_inserter(aMissing),
                 [&](const std::string& sFile) { return !m_pImageCache->Peek(sFile.c_str()); });
    ParallelEach(aMissing.size(), DefaultParallelThreads(),
                 [&](size_t i) { m_pImageCache->Prefetch(aMissing[i].c_str()); });
    MakeSharedArrays(aDistinct);
}

Status GlDevice::CreateTextFont(const FontDescription& description, std::unique_ptr<TextFont>* ppFont)
{
    ppFont->reset();
    std::unique_ptr<GlTextFont> pFont;
    if (!IsRecording() ||
        Failed(GlTextFont::Create(description, this, m_pLife, &pFont, m_pFontsAhead.get()))) {
        return E_FAIL;
    }
    *ppFont = std::move(pFont);
    return S_OK;
}

// [SECTION] Presenting

void GlDevice::SetBackBufferSize(int32_t nWidth, int32_t nHeight)
{
    m_nWidth = nWidth;
    m_nHeight = nHeight;
}

bool GlDevice::RenderFrame(bool bForce)
{
    if (!IsRecording()) {
        return false;
    }
    const bool bMust = bForce || m_bMustRender;
    if (m_bFrameEnded) {
        m_bFrameEnded = false;
        if (!bMust && m_Recording.SameAs(m_Shown)) {
            m_Recording.Reset();
            return false;
        }
        std::swap(m_Recording, m_Shown);
        m_Recording.Reset();
    } else if (!bMust || m_Shown.IsEmpty()) {
        return false;
    }
    // Loading is over once a frame is recorded; a later load decodes again and reads the files'
    // stamps anew. The decoded images go
    // before the replay of the third frame rendered after the load: letting them go takes 2 to 3 ms,
    // which would hold up the first two, shown back to back at start (the one drawn with the
    // device's initial transforms, then the first table frame).
    if (m_pImageCache->HoldsLoad() && ++m_nFramesSinceLoad > kFramesBeforeImagesGo) {
        ForgetLoading();
    }
    m_pRenderer->Replay(m_Shown);
    m_nDrawCallsLastFrame = m_pRenderer->GetDrawCalls();
    m_bMustRender = false;
    ++m_nFramesRendered;
    return true;
}

FontDescription GlDevice::NoticeFont()
{
    FontDescription description;
    description.nHeight = 16;
    std::snprintf(description.szFaceName, sizeof(description.szFaceName), "%s", "sans-serif");
    return description;
}

void GlDevice::DrawNotice(const char* szText, int32_t nWidth, int32_t nHeight)
{
    if (!IsRecording()) {
        return;
    }
    if (!m_pNoticeFont) {
        GlTextFont::Create(NoticeFont(), this, m_pLife, &m_pNoticeFont, m_pFontsAhead.get());
    }
    m_pRenderer->SetViewport(nWidth, nHeight);
    GlClearCommand clear;
    clear.nFlags = kClearTarget | kClearDepth;
    clear.nColour = kNoticeBackground;
    m_pRenderer->Clear(clear);
    if (m_pNoticeFont) {
        TextRect rect;
        rect.nLeft = (nWidth - m_pNoticeFont->MeasureWidth(szText)) / 2;
        rect.nTop = (nHeight - m_pNoticeFont->CellHeight()) / 2;
        rect.nRight = nWidth;
        rect.nBottom = nHeight;
        std::vector<GlTextVertex> aVertices;
        m_pNoticeFont->Layout(szText, rect, kNoticeText, &aVertices);
        m_pRenderer->DrawText(m_pNoticeFont->Atlas()->Name(), aVertices.data(),
                              static_cast<uint32_t>(aVertices.size()));
    }
    m_bMustRender = true;  // the next frame must replace the notice even if it matches the last one
}

void GlDevice::LoseContext()
{
    m_pLife->Lose();
    m_Recording.Reset();
    m_Shown.Reset();
    m_pNoticeFont.reset();
    m_pRenderer.reset();
    ForgetLoading();
    m_bInScene = false;
    m_bFrameEnded = false;
}

Status GlDevice::ReadPixels(int32_t nX, int32_t nY, int32_t nWidth, int32_t nHeight,
                            std::vector<uint32_t>* pArgb) const
{
    if (!IsRecording() || nWidth <= 0 || nHeight <= 0) {
        return E_FAIL;
    }
    GLint anViewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, anViewport);
    const GLint nGlY = anViewport[3] - nY - nHeight;  // GL counts rows from the bottom
    std::vector<uint32_t> aRows(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // R, G, B, A bytes (the one order WebGL reads back too) as one little-endian word 0xAABBGGRR.
    glReadPixels(nX, nGlY, nWidth, nHeight, GL_RGBA, GL_UNSIGNED_BYTE, aRows.data());
    pArgb->resize(aRows.size());
    for (int32_t y = 0; y < nHeight; ++y) {
        const uint32_t* pFrom = &aRows[static_cast<size_t>(nHeight - 1 - y) * static_cast<size_t>(nWidth)];
        uint32_t* pTo = &(*pArgb)[static_cast<size_t>(y) * static_cast<size_t>(nWidth)];
        for (int32_t x = 0; x < nWidth; ++x) {
            const uint32_t nAbgr = pFrom[x];
            pTo[x] = 0xFF000000u | (nAbgr & 0x0000FF00u) | ((nAbgr & 0xFFu) << 16) | ((nAbgr >> 16) & 0xFFu);
        }
    }
    return glGetError() == GL_NO_ERROR ? S_OK : E_FAIL;
}
