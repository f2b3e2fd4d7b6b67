#pragma once
// Plays recorded command lists with OpenGL: one shader reproduces the fixed-function states the game
// sets, another draws glyph quads in window pixels. Draws that follow each other with the same
// vertices, states and bound texture become one instanced call, in the order they were made, so the
// picture is the one separate calls would give. Keeps the GL state it last set so that a replay
// issues only the changes between draws.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Status.h"
#include "platform/gl/GlCommands.h"
#include "platform/gl/GlFrame.h"
#include "platform/gl/GlHandle.h"
#include "platform/gl/GlProgram.h"

class GlRenderer {
public:
    static Status Create(std::shared_ptr<GlContextLife> pLife, std::unique_ptr<GlRenderer>* ppRenderer);

    void Replay(const GlFrame& frame);
    // Immediate drawing, outside any recorded frame.
    void SetViewport(int32_t nWidth, int32_t nHeight);
    void Clear(const GlClearCommand& command);
    void DrawText(uint32_t nAtlas, const GlTextVertex* pVertices, uint32_t nVertices);
    // The scene draw calls the last replay issued.
    uint32_t GetDrawCalls() const { return m_nDrawCalls; }

private:
    GlRenderer() = default;
    Status Build(const std::shared_ptr<GlContextLife>& pLife);
    void Forget();
    void UploadInstances(const GlFrame& frame);
    // The draws gathered since the last call, as one instanced call.
    void DrawBatch();
    void ApplyState(const GlDrawState& state);
    void ApplyFilters(const GlDrawState& state);

    GlProgram m_Scene;
    GlProgram m_Text;
    int32_t m_nTextureKind = -1;
    int32_t m_nOperation = -1;
    int32_t m_nArgument1 = -1;
    int32_t m_nArgument2 = -1;
    int32_t m_nScreen = -1;
    GlHandle m_SceneArray;
    GlHandle m_InstanceBuffer;
    GlHandle m_TextArray;
    GlHandle m_TextBuffer;
    GlHandle m_Sampler;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;

    // What the last draw left set; invalid after text, an immediate call or at a replay's start.
    bool m_bSceneReady = false;
    GlDrawState m_State;
    uint32_t m_nBuffer = 0;
    uint32_t m_nStride = 0;
    uint32_t m_nTexture = 0;

    // The batch being gathered during a replay: its first draw, and its instances' place.
    std::vector<uint8_t> m_aInstances;
    GlDrawCommand m_Batch;
    uint32_t m_nBatchFirst = 0;
    uint32_t m_nBatchCount = 0;
    uint32_t m_nDrawCalls = 0;
};
