#pragma once
// The 3D device the game draws with. The game calls only these operations; GlDevice implements
// them with OpenGL, RecordingDevice (tests) records them. Matrices are the game's row-vector,
// left-handed matrices with depth in [0, 1]; the implementation maps them to its own conventions.
// Vertex buffers and textures are reference-counted: copies of a model share them and the last
// reference frees them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Matrix4.h"
#include "core/Status.h"

// Position, normal and one pair of texture coordinates: the 32-byte MeshVertex.
constexpr uint32_t kVertexFormatMesh = 0x112;

enum class TransformType : uint32_t {
    View = 2,
    Projection = 3,
    World = 256,
};

enum class RenderState : uint32_t {
    DepthEnable,
    Dither,
    Specular,
    Ambient,  // value: ARGB colour
    Lighting,
    AlphaBlendEnable,
    SourceBlend,       // value: BlendFactor
    DestinationBlend,  // value: BlendFactor
    CullMode,          // value: CullMode
};

enum class BlendFactor : uint32_t {
    Zero = 1,
    One = 2,
    SourceColour = 3,
    InverseSourceColour = 4,
    SourceAlpha = 5,
    InverseSourceAlpha = 6,
    DestinationAlpha = 7,
    InverseDestinationAlpha = 8,
    DestinationColour = 9,
    InverseDestinationColour = 10,
};

enum class CullMode : uint32_t {
    None = 1,
    Clockwise = 2,
    CounterClockwise = 3,  // the default: counter-clockwise triangles are not drawn
};

enum class TextureStageState : uint32_t {
    ColourOperation,  // value: TextureOperation
    ColourArgument1,  // value: TextureArgument
    ColourArgument2,  // value: TextureArgument
    MinFilter,        // value: TextureFilter
    MagFilter,        // value: TextureFilter
    MipFilter,        // value: TextureFilter
};

enum class TextureOperation : uint32_t {
    Disable = 1,
    SelectArgument1 = 2,
    SelectArgument2 = 3,
    Modulate = 4,
};

enum class TextureArgument : uint32_t {
    Diffuse = 0,
    Current = 1,
    Texture = 2,
};

enum class TextureFilter : uint32_t {
    None = 0,
    Point = 1,
    Linear = 2,
};

struct ColourValue {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

struct Material {
    ColourValue diffuse;
    ColourValue ambient;
    ColourValue specular;
    ColourValue emissive;
    float fPower = 0.0f;
};

constexpr uint32_t kClearTarget = 1;
constexpr uint32_t kClearDepth = 2;
constexpr uint32_t kClearStencil = 4;

class VertexBuffer {
public:
    virtual ~VertexBuffer() = default;
    // Locks nSize bytes from nOffset for writing (nSize 0 = the whole buffer).
    virtual Status Lock(uint32_t nOffset, uint32_t nSize, uint8_t** ppData, uint32_t nFlags) = 0;
    virtual Status Unlock() = 0;
    virtual uint32_t GetSize() const = 0;
};

class Texture {
public:
    virtual ~Texture() = default;
    virtual uint32_t GetWidth() const = 0;
    virtual uint32_t GetHeight() const = 0;
};

using VertexBufferRef = std::shared_ptr<VertexBuffer>;
using TextureRef = std::shared_ptr<Texture>;

// What a text font is made from (a system font's description).
struct FontDescription {
    int32_t nHeight = 0;
    int32_t nWidth = 0;
    int32_t nWeight = 400;  // 700 = bold
    bool bItalic = false;
    bool bUnderline = false;
    bool bStrikeOut = false;
    bool bAntiAliased = true;
    char szFaceName[32] = {};
};

struct TextRect {
    int32_t nLeft = 0;
    int32_t nTop = 0;
    int32_t nRight = 0;
    int32_t nBottom = 0;
};

// Text drawn in batches inside a scene: Begin, DrawText..., End.
class TextFont {
public:
    virtual ~TextFont() = default;
    virtual Status Begin() = 0;
    // Draws szText on one line from the rectangle's top left, clipped to the rectangle.
    // nColour is ARGB. Returns the height of the drawn text in pixels, 0 on failure.
    virtual int32_t DrawText(const char* szText, const TextRect& rect, uint32_t nColour) = 0;
    // Fills the rectangle with nColour (ARGB, blended by its alpha) in the batch's order, so text
    // drawn after it stands on it: the panels under the overlay's pages.
    virtual Status FillRect(const TextRect& rect, uint32_t nColour) = 0;
    virtual Status End() = 0;
};

class Device {
public:
    virtual ~Device() = default;

    virtual Status Clear(uint32_t nFlags, uint32_t nColour, float fDepth, uint32_t nStencil) = 0;
    virtual Status BeginScene() = 0;
    virtual Status EndScene() = 0;

    virtual Status SetTransform(TransformType type, const Matrix4& matrix) = 0;
    virtual Status SetMaterial(const Material& material) = 0;
    virtual Status SetRenderState(RenderState state, uint32_t nValue) = 0;
    virtual Status SetTextureStageState(uint32_t nStage, TextureStageState state, uint32_t nValue) = 0;
    // A null texture leaves the stage without a texture (drawn as white times the diffuse colour).
    virtual Status SetTexture(uint32_t nStage, Texture* pTexture) = 0;
    virtual Status SetVertexFormat(uint32_t nFormat) = 0;
    virtual Status SetStreamSource(uint32_t nStream, VertexBuffer* pBuffer, uint32_t nStride) = 0;
    virtual Status DrawTriangleList(uint32_t nStartVertex, uint32_t nTriangles) = 0;

    virtual Status CreateVertexBuffer(uint32_t nBytes, uint32_t nFormat, VertexBufferRef* ppBuffer) = 0;
    // A complete mipmap chain from an image file opened by name. On failure *ppTexture is empty.
    virtual Status CreateTextureFromFile(const char* szFile, TextureRef* ppTexture) = 0;
    // A hint that textures from these files are about to be made: a device may read them ahead, all
    // at once, and finish before it returns. Nothing is made and nothing is reported; by default
    // it does nothing.
    virtual void PrefetchTextureFiles(const std::vector<std::string>& aFiles) { (void)aFiles; }
    virtual Status CreateTextFont(const FontDescription& description, std::unique_ptr<TextFont>* ppFont) = 0;
};
