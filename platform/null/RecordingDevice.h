#pragma once
// The null device of the tests: every call the game makes is recorded in order with its
// arguments, and vertex buffers keep their bytes in memory so tests can read what was written.
// Used from one thread at a time; the live-object counters may drop on any thread.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/Device.h"

enum class DeviceCall : uint8_t {
    Clear,
    BeginScene,
    EndScene,
    SetTransform,
    SetMaterial,
    SetRenderState,
    SetTextureStageState,
    SetTexture,
    SetVertexFormat,
    SetStreamSource,
    DrawTriangleList,
    CreateVertexBuffer,
    CreateTextureFromFile,
    CreateTextFont,
    LockVertexBuffer,    // a buffer's Lock (pBuffer, nOffset, nBytes)
    UnlockVertexBuffer,  // a buffer's Unlock (pBuffer)
    FontBegin,
    FontDrawText,  // text, rect, nColour
    FontFillRect,  // rect, nColour
    FontEnd,
};

// One call. Only the fields of its kind are meaningful; the others keep their defaults.
struct DeviceRecord {
    DeviceCall call = DeviceCall::Clear;
    Status result = S_OK;
    TransformType transform = TransformType::World;                     // SetTransform
    Matrix4 matrix;                                                     // SetTransform
    Material material;                                                  // SetMaterial
    RenderState renderState = RenderState::DepthEnable;                 // SetRenderState
    TextureStageState stageState = TextureStageState::ColourOperation;  // SetTextureStageState
    uint32_t nValue = 0;                    // SetRenderState, SetTextureStageState
    uint32_t nStage = 0;                    // SetTexture, SetTextureStageState; the stream of SetStreamSource
    const Texture* pTexture = nullptr;      // SetTexture; the texture made by CreateTextureFromFile
    const VertexBuffer* pBuffer = nullptr;  // SetStreamSource, CreateVertexBuffer, Lock, Unlock
    uint32_t nStride = 0;                   // SetStreamSource
    uint32_t nFormat = 0;                   // SetVertexFormat, CreateVertexBuffer
    uint32_t nStartVertex = 0;              // DrawTriangleList
    uint32_t nTriangles = 0;                // DrawTriangleList
    uint32_t nOffset = 0;                   // LockVertexBuffer
    uint32_t nBytes = 0;                    // CreateVertexBuffer, LockVertexBuffer (0 = whole buffer)
    uint32_t nFlags = 0;                    // Clear, LockVertexBuffer
    uint32_t nColour = 0;                   // Clear, FontDrawText, FontFillRect (ARGB)
    float fDepth = 0.0f;                    // Clear
    uint32_t nStencil = 0;                  // Clear
    std::string text;  // CreateTextureFromFile: the file; FontDrawText: the text; CreateTextFont: the face
    TextRect rect;     // FontDrawText, FontFillRect
    FontDescription font;  // CreateTextFont
};

// What the device and the objects it made share: the log, its switch and the live counts.
// Held by shared pointer, so a font or a buffer may outlive its device.
struct RecordingLog {
    std::vector<DeviceRecord> aRecords;
    bool bRecording = true;
    std::atomic<int32_t> nLiveVertexBuffers{0};
    std::atomic<int32_t> nLiveTextures{0};

    // Appends a record of the call and returns it, or returns nullptr when recording is off.
    DeviceRecord* Add(DeviceCall call);
};

class RecordingDevice : public Device {
public:
    RecordingDevice();
    ~RecordingDevice() override;
    RecordingDevice(const RecordingDevice&) = delete;
    RecordingDevice& operator=(const RecordingDevice&) = delete;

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
    // A texture only from a file that exists and decodes (DecodeImageFile); else E_FAIL, *ppTexture empty.
    Status CreateTextureFromFile(const char* szFile, TextureRef* ppTexture) override;
    // A RecordingTextFont that records into this device's log.
    Status CreateTextFont(const FontDescription& description, std::unique_ptr<TextFont>* ppFont) override;

    // The log, oldest call first.
    const std::vector<DeviceRecord>& Records() const { return m_pLog->aRecords; }
    size_t Count(DeviceCall call) const;
    // The nth (0-based) record of a kind, or nullptr when there are fewer.
    const DeviceRecord* Find(DeviceCall call, size_t n = 0) const;
    // The texts of every FontDrawText, in order.
    std::vector<std::string> DrawnTexts() const;
    void ClearLog() { m_pLog->aRecords.clear(); }
    // Forgets the records after the first nKeep (a test's long wait keeps only its last frame).
    void TruncateLog(size_t nKeep)
    {
        if (nKeep < m_pLog->aRecords.size()) {
            m_pLog->aRecords.resize(nKeep);
        }
    }

    // Off: calls do their work (objects are still made) but nothing is recorded.
    void SetRecording(bool bOn) { m_pLog->bRecording = bOn; }
    void SetBeginSceneFails(bool bFails) { m_bBeginSceneFails = bFails; }
    void SetFontCreationFails(bool bFails) { m_bFontCreationFails = bFails; }
    void SetVertexBufferCreationFails(bool bFails) { m_bVertexBufferCreationFails = bFails; }
    // On: every CreateTextureFromFile succeeds with a 1 x 1 texture without opening the file.
    void SetAnyFileMakesTexture(bool bOn) { m_bAnyFileMakesTexture = bOn; }

    // Vertex buffers and textures made by this device and still referenced somewhere.
    int32_t LiveVertexBuffers() const { return m_pLog->nLiveVertexBuffers.load(); }
    int32_t LiveTextures() const { return m_pLog->nLiveTextures.load(); }

private:
    std::shared_ptr<RecordingLog> m_pLog;
    bool m_bBeginSceneFails = false;
    bool m_bFontCreationFails = false;
    bool m_bVertexBufferCreationFails = false;
    bool m_bAnyFileMakesTexture = false;
};
