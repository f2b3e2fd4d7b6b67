#pragma once
// The game's 3D device on OpenGL 3.3 core. The calls of a frame (from the Clear before BeginScene to
// EndScene) are recorded into a command list instead of being drawn; RenderFrame plays the list only
// when it differs from the last one played, so a game that shows the same picture costs next to
// nothing. Everything here runs on the thread that owns the GL context.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Device.h"
#include "platform/gl/GlCommands.h"
#include "platform/gl/GlContextLife.h"
#include "platform/gl/GlFrame.h"
#include "platform/gl/ImageFileCache.h"

class FontReadAhead;
class GlRenderer;
class GlTextFont;
class GlTexture;
class GlTextureArray;
class GlVertexBuffer;

class GlDevice : public Device {
public:
    // Needs a current OpenGL 3.3 core context (made by the caller); compiles the shaders. Pictures
    // load through pImages when given (one a read-ahead may be filling), else through a cache of
    // the device's own; text fonts take the glyphs pFonts made ahead for them, when it has them.
    static Status Create(std::unique_ptr<GlDevice>* ppDevice,
                         std::shared_ptr<ImageFileCache> pImages = nullptr,
                         std::shared_ptr<FontReadAhead> pFonts = nullptr);
    // The font of the start-up notice (DrawNotice), for the fonts a platform makes ahead.
    static FontDescription NoticeFont();
    ~GlDevice() override;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    Status Clear(uint32_t nFlags, uint32_t nColour, float fDepth, uint32_t nStencil) override;
    Status BeginScene() override;
    Status EndScene() override;
    Status SetTransform(TransformType type, const Matrix4& matrix) override;
    Status SetMaterial(const Material& material) override;
    Status SetRenderState(RenderState state, uint32_t nValue) override;
    Status SetTextureStageState(uint32_t nStage, TextureStageState state, uint32_t nValue) override;
    Status SetTexture(uint32_t nStage, Texture* pTexture) override;
    Status SetVertexFormat(uint32_t nFormat) override;
    Status SetStreamSource(uint32_t nStream, VertexBuffer* pBuffer, uint32_t nStride) override;
    Status DrawTriangleList(uint32_t nStartVertex, uint32_t nTriangles) override;
    Status CreateVertexBuffer(uint32_t nBytes, uint32_t nFormat, VertexBufferRef* ppBuffer) override;
    Status CreateTextureFromFile(const char* szFile, TextureRef* ppTexture) override;
    Status CreateTextFont(const FontDescription& description, std::unique_ptr<TextFont>* ppFont) override;
    // Decodes the distinct files into the image cache on a few threads (no GL call off this thread)
    // and joins them before it returns; a file that fails is left to CreateTextureFromFile to name.
    // Images of one shape among them (the pieces' faces) are then given the layers of one array
    // texture: a file's layer is uploaded by its first texture and shared by the later ones.
    void PrefetchTextureFiles(const std::vector<std::string>& aFiles) override;

    // Viewport and text projection of the frames recorded from now on.
    void SetBackBufferSize(int32_t nWidth, int32_t nHeight);
    // After EndScene: renders the recorded frame when it differs from the last one rendered, or
    // when bForce (window exposed, resized, reset). Returns true when the caller must swap buffers.
    bool RenderFrame(bool bForce);
    // Draws the start-up notice: one line centred in the window in the window's default colours
    // (light grey background, black text), directly, outside any scene. The caller swaps.
    void DrawNotice(const char* szText, int32_t nWidth, int32_t nHeight);
    // Before the context goes away: every GL object still referenced by a model becomes inert
    // (its destructor then deletes nothing), so a device change or exit neither leaks nor crashes.
    // Afterwards the device creates and renders nothing.
    void LoseContext();

    // Counters for tests and benchmarks. Buffers and textures named by the last rendered frame stay
    // alive with it until the next frame is rendered.
    uint64_t GetFramesRendered() const { return m_nFramesRendered; }
    size_t GetLiveBuffers() const { return m_pLife->m_nLiveBuffers; }
    size_t GetLiveTextures() const { return m_pLife->m_nLiveTextures; }
    size_t GetCachedImages() const { return m_pImageCache->GetCount(); }
    // The scene's GL draw calls in the last rendered frame: draws in a row of one mesh, one state
    // and one bound texture share a call.
    uint32_t GetDrawCallsLastFrame() const { return m_nDrawCallsLastFrame; }
    // Reads a rectangle of the current framebuffer, window coordinates with y down, top row first,
    // as ARGB words (alpha 255).
    Status ReadPixels(int32_t nX, int32_t nY, int32_t nWidth, int32_t nHeight,
                      std::vector<uint32_t>* pArgb) const;

    // Used by GlTextFont: whether DrawText may record, and where its batches go.
    bool IsInScene() const { return m_bInScene; }
    Status RecordText(const GlTextFont& font, const std::vector<GlTextVertex>& aVertices);

private:
    GlDevice(std::shared_ptr<GlContextLife> pLife, std::unique_ptr<GlRenderer> pRenderer,
             std::shared_ptr<ImageFileCache> pImages, std::shared_ptr<FontReadAhead> pFonts);
    bool IsRecording() const { return m_pLife->IsAlive(); }
    void StartFrameIfNeeded();
    void ResolveDiffuse(float* pafColour) const;
    uint32_t SharedGeometry(const std::shared_ptr<GlVertexBuffer>& pBuffer);
    void MakeSharedArrays(const std::vector<std::string>& aDistinct);
    std::shared_ptr<GlTexture> MakeTexture(const std::shared_ptr<const MipChain>& pChain);
    void ForgetLoading();

    std::shared_ptr<GlContextLife> m_pLife;
    std::unique_ptr<GlRenderer> m_pRenderer;
    std::unique_ptr<GlTextFont> m_pNoticeFont;
    // The images of the textures made since the last load, kept for its first two rendered frames
    // (shared with a read-ahead).
    std::shared_ptr<ImageFileCache> m_pImageCache;
    // As long as the images: where each prefetched image goes.
    struct SharedLayer {
        std::shared_ptr<GlTextureArray> pArray;
        uint32_t nLayer = kNotALayer;  // not uploaded yet
    };
    std::unordered_map<const MipChain*, SharedLayer> m_SharedLayers;
    uint32_t m_nFramesSinceLoad = 0;  // frames rendered while the images are kept
    std::shared_ptr<FontReadAhead> m_pFontsAhead;

    // The state the game has set, as it stands now.
    GlDrawState m_State;
    Matrix4 m_World = Matrix4::Identity();
    Matrix4 m_View = Matrix4::Identity();
    Matrix4 m_Projection = Matrix4::Identity();
    Material m_Material;
    uint32_t m_nAmbient = 0;
    bool m_bLighting = true;
    uint32_t m_nVertexFormat = 0;
    std::weak_ptr<GlVertexBuffer> m_pStream;
    uint32_t m_nStride = 0;
    std::weak_ptr<GlTexture> m_pTexture;
    std::weak_ptr<GlVertexBuffer> m_pLastGeometry;  // the buffer the frame's last draw binds
    // The frame's distinct meshes so far: the buffer each one's draws bind.
    std::vector<std::weak_ptr<GlVertexBuffer>> m_aFrameGeometries;

    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    bool m_bInScene = false;
    bool m_bFrameEnded = false;  // EndScene since the last RenderFrame
    bool m_bMustRender = false;  // the picture on screen is not the last rendered list
    GlFrame m_Recording;
    GlFrame m_Shown;
    uint64_t m_nFramesRendered = 0;
    uint32_t m_nDrawCallsLastFrame = 0;
};
