#pragma once
// Plays recorded command lists with OpenGL: one shader reproduces the fixed-function states the game
// sets, another draws glyph quads in window pixels. Keeps the GL state it last set so that a replay
// issues only the changes between draws.
#include <cstdint>
#include <memory>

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

private:
    GlRenderer() = default;
    Status Build(const std::shared_ptr<GlContextLife>& pLife);
    void Forget();
    void Draw(const GlDrawCommand& command);
    void ApplyState(const GlDrawState& state);
    void ApplyFilters(const GlDrawState& state);

    GlProgram m_Scene;
    GlProgram m_Text;
    int32_t m_nWorldViewProjection = -1;
    int32_t m_nDiffuse = -1;
    int32_t m_nHasTexture = -1;
    int32_t m_nOperation = -1;
    int32_t m_nArgument1 = -1;
    int32_t m_nArgument2 = -1;
    int32_t m_nScreen = -1;
    GlHandle m_SceneArray;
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
};
