#pragma once
// The records of a frame's command list. Every field is 4 bytes wide, so the records have no
// padding and two lists can be compared byte for byte. Each record starts with its GlOp.
#include <cstdint>

#include "platform/Device.h"

enum class GlOp : uint32_t {
    Frame = 1,  // GlFrameCommand: first record of every list
    Clear,      // GlClearCommand
    Draw,       // GlDrawCommand
    Text,       // GlTextCommand followed by nVertices GlTextVertex records
};

struct GlFrameCommand {
    GlOp op = GlOp::Frame;
    int32_t nWidth = 0;
    int32_t nHeight = 0;
};

struct GlClearCommand {
    GlOp op = GlOp::Clear;
    uint32_t nFlags = 0;
    uint32_t nColour = 0;  // ARGB
    float fDepth = 1.0f;
    uint32_t nStencil = 0;
};

// The fixed-function states a draw depends on, as the game's enum values.
struct GlDrawState {
    uint32_t bDepth = 1;
    uint32_t bBlend = 0;
    uint32_t nSourceBlend = static_cast<uint32_t>(BlendFactor::One);
    uint32_t nDestinationBlend = static_cast<uint32_t>(BlendFactor::Zero);
    uint32_t nCull = 3;             // CullMode::CounterClockwise
    uint32_t nColourOperation = 4;  // TextureOperation::Modulate
    uint32_t nColourArgument1 = 2;  // TextureArgument::Texture
    uint32_t nColourArgument2 = 1;  // TextureArgument::Current
    uint32_t nMinFilter = 1;        // TextureFilter::Point
    uint32_t nMagFilter = 1;
    uint32_t nMipFilter = 1;  // point: bilinear within the nearest of the mipmaps
};

constexpr uint32_t kNotALayer = 0xFFFFFFFFu;

struct GlDrawCommand {
    GlOp op = GlOp::Draw;
    float afWorldViewProjection[16] = {};  // row-vector matrix, rows first
    float afDiffuse[4] = {};               // r, g, b, a
    uint32_t nBuffer = 0;                  // GL names, kept alive by the frame
    uint32_t nBufferSerial = 0;
    uint32_t nBufferVersion = 0;
    uint32_t nStride = 0;
    uint32_t nStartVertex = 0;
    uint32_t nVertices = 0;
    uint32_t nTexture = 0;  // 0: no texture (samples white)
    uint32_t nTextureSerial = 0;
    uint32_t nLayer = kNotALayer;  // the layer of nTexture when it is an array texture
    // The buffer whose vertices are drawn: nBuffer, or an earlier buffer of the frame with the same
    // bytes, so that copies of one mesh in a row can be drawn together.
    uint32_t nGeometry = 0;
    float afBounds[4] = {};  // a sphere around the buffer's positions: centre, radius
    GlDrawState state;
};

// One corner of a glyph quad, in window pixels with y down.
// A text vertex with this u fills its quad whole instead of reading the glyph atlas.
constexpr float kSolidU = -1.0f;

struct GlTextVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    uint32_t nColour = 0;  // ARGB
};

struct GlTextCommand {
    GlOp op = GlOp::Text;
    uint32_t nAtlas = 0;
    uint32_t nAtlasSerial = 0;
    uint32_t nVertices = 0;
};

static_assert(sizeof(GlDrawCommand) == 4 * (1 + 16 + 4 + 10 + 4 + 11), "records must have no padding");
static_assert(sizeof(GlTextVertex) == 20, "records must have no padding");
