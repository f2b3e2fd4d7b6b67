#pragma once
// Plays recorded command lists with OpenGL: a shader for each kind of texture (none, 2D, array layer)
// reproduces the fixed-function states the game sets, another draws glyph quads in window pixels. Draws that
// follow each other with the same vertices, states and bound texture become one instanced call; within such a
// call opaque, depth-tested copies go nearest first. Everything else keeps the order it was made in, so the
// picture is the one separate calls would give. Keeps the GL state it last set so that a replay issues only
// the changes between draws.
#include <cstdint>
#include <memory>
#include <utility>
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
    void Plan(const GlFrame& frame);
    void PlanDraw(const GlDrawCommand& command);
    void GatherOpaque(const GlDrawCommand& command);
    void PlanScene();
    void PlanOpaqueRun();
    // The draws gathered since the last call, as one instanced call.
    void DrawBatch();
    void ApplyState(const GlDrawState& state, bool bNewProgram);
    // The depth test of the batches that follow: less-than, or the game's less-or-equal.
    void SetLessDepth(bool bLess);
    void ApplyFilters(const GlDrawState& state);

    // The scene's program for one kind of texture, with the combiner's uniforms.
    struct SceneProgram {
        GlProgram program;
        int32_t nOperation = -1;
        int32_t nArgument1 = -1;
        int32_t nArgument2 = -1;
    };
    // One program for each kind of texture that modulates it by the diffuse colour, and one for
    // each kind that takes the combiner's operation and arguments as uniforms, each made when first
    // drawn with but the array's that modulates, made at once.
    static constexpr int32_t kTextureKinds = 3;
    static constexpr int32_t kArrayKind = 2;  // a layer of an array texture
    static constexpr int32_t SceneIndex(int32_t nKind, bool bModulate)
    {
        return nKind + (bModulate ? 0 : kTextureKinds);
    }
    static Status BuildScene(int32_t nKind, bool bModulate, const std::shared_ptr<GlContextLife>& pLife,
                             SceneProgram* pScene);

    std::shared_ptr<GlContextLife> m_pLife;
    SceneProgram m_aScene[2 * kTextureKinds];
    int32_t m_nScene = -1;  // the scene program in use; -1 before the first draw of a replay
    GlProgram m_Text;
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

    // A replay's plan: its steps in drawing order, each a recorded command (text, clear, frame) or
    // a batch of draws: the first draw and its instances' place in m_aInstances.
    struct PlannedBatch {
        GlDrawCommand command;
        uint32_t nFirst = 0;
        uint32_t nCount = 0;
        bool bLessDepth = false;  // of the reversed run after a depth clear (PlanScene)
    };
    struct Step {
        const uint8_t* pOp = nullptr;  // nullptr: the batch m_aBatches[nBatch]
        size_t nBatch = 0;
    };
    std::vector<Step> m_aSteps;
    std::vector<PlannedBatch> m_aBatches;
    // The draws of the scene since the last clear or text, not yet planned: the opaque ones by
    // batch (the batch drawn last at the end), and the blended ones in their order.
    std::vector<std::vector<GlDrawCommand>> m_aOpaqueBatches;
    std::vector<GlDrawCommand> m_aBlended;
    std::vector<GlDrawCommand> m_aOpaque;              // a run of opaque copies of one mesh, not yet planned
    std::vector<std::pair<float, size_t>> m_aNearest;  // their nearest depth and place in the run
    bool m_bDepthCleared = false;                      // no opaque batch planned since the last depth clear
    bool m_bPlanLess = false;                          // the batches being planned are the reversed run
    bool m_bLessDepth = false;                         // GL's depth test is less-than (else less-or-equal)

    // The batch being drawn: its first draw, and its instances' place.
    std::vector<uint8_t> m_aInstances;
    GlDrawCommand m_Batch;
    uint32_t m_nBatchFirst = 0;
    uint32_t m_nBatchCount = 0;
    uint32_t m_nDrawCalls = 0;
};
