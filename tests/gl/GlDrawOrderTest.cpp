// The order the device draws in: copies of one opaque mesh go nearest first within one call, each
// with its own matrix and colour; what a blended draw and the depth test make of the recorded order
// is kept.
#include <epoxy/gl.h>

#include "platform/gl/GlVertexBuffer.h"
#include "tests/gl/GlFixture.h"

namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kWhite{255, 255, 255};

class GlDrawOrder : public GlFixture {
protected:
    void SetColour(const Rgb& colour)
    {
        SetFlatColour(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f);
    }
};

// The world matrix s * I moves a point nowhere on screen but scales its clip w, the distance the
// device orders copies by; the translation then moves it sideways in clip space.
Matrix4 AtDistance(float fDistance, float fRight)
{
    Matrix4 world = Matrix4::Identity();
    for (int i = 0; i < 4; ++i) {
        world.m[i][i] = fDistance;
    }
    world.m[3][0] = fRight * fDistance;
    return world;
}

// Three copies recorded farthest first, side by side (each keeps its own place and colour) and then
// overlapping at different depths (the nearest shows wherever it is drawn in the call).
TEST_F(GlDrawOrder, CopiesOfOneMeshKeepTheirOwnMatrixAndColourWhenDrawnNearestFirst)
{
    SetGameStates();
    const VertexBufferRef pFirst = MakeBuffer(Quad(-0.2f, -0.3f, 0.2f, 0.3f, 0.5f));
    const VertexBufferRef pSecond = MakeBuffer(Quad(-0.2f, -0.3f, 0.2f, 0.3f, 0.5f));
    const VertexBufferRef pThird = MakeBuffer(Quad(-0.2f, -0.3f, 0.2f, 0.3f, 0.5f));
    const VertexBufferRef* apCopies[] = {&pFirst, &pSecond, &pThird};
    const Rgb aColours[] = {kRed, kGreen, kWhite};
    const float afDistances[] = {9.0f, 5.0f, 1.0f};

    BeginFrame();
    for (int i = 0; i < 3; ++i) {
        m_pDevice->SetTransform(TransformType::World, AtDistance(afDistances[i], -0.6f + 0.6f * i));
        SetColour(aColours[i]);
        Draw(*apCopies[i]);
    }
    EndFrame();
    EXPECT_EQ(m_pDevice->GetDrawCallsLastFrame(), 1u);
    for (int i = 0; i < 3; ++i) {
        const auto x = static_cast<int32_t>(kWidth * (0.2f + 0.3f * i));
        EXPECT_TRUE(Near(Pixel(x, kHeight / 2), aColours[i])) << i << ": " << Pixel(x, kHeight / 2);
    }

    struct OverlapCase {
        float afDepths[3];  // of the red, green and white copy, drawn in this order
        Rgb shown;
    };
    const OverlapCase aCases[] = {
        {{0.7f, 0.5f, 0.3f}, kWhite},
        {{0.3f, 0.5f, 0.7f}, kRed},
        {{0.5f, 0.3f, 0.7f}, kGreen},
    };
    for (const OverlapCase& c : aCases) {
        BeginFrame();
        for (int i = 0; i < 3; ++i) {
            // Depth in the game's [0, 1] is z / w, so z = depth * w leaves the picture's depth alone.
            Matrix4 world = AtDistance(afDistances[i], 0.0f);
            world.m[2][2] = c.afDepths[i] / 0.5f * afDistances[i];
            m_pDevice->SetTransform(TransformType::World, world);
            SetColour(aColours[i]);
            Draw(*apCopies[i]);
        }
        EndFrame();
        EXPECT_EQ(m_pDevice->GetDrawCallsLastFrame(), 1u);
        EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), c.shown)) << Pixel(kWidth / 2, kHeight / 2);
    }
    m_pDevice->SetTransform(TransformType::World, Matrix4::Identity());
}

// Copies of one mesh with another mesh between them (the pieces on each board, a rack between) are
// one call, drawn where the last copy was: where the other mesh lies at the same depth as an
// earlier copy, the copy now wins the tie instead of the other mesh. The game's pictures have no
// such tie (the scene pictures are the same pixel for pixel).
TEST_F(GlDrawOrder, CopiesOfOneMeshAcrossAnotherMeshAreOneCallDrawnWhereTheLastCopyWas)
{
    SetGameStates();
    const VertexBufferRef pLeftCopy = MakeBuffer(Quad(-0.8f, -0.3f, -0.2f, 0.3f, 0.5f));
    const VertexBufferRef pOther = MakeBuffer(Quad(-0.6f, -0.3f, 0.2f, 0.3f, 0.5f));
    const VertexBufferRef pRightCopy = MakeBuffer(Quad(-0.8f, -0.3f, -0.2f, 0.3f, 0.5f));
    BeginFrame();
    SetColour(kRed);
    Draw(pLeftCopy);
    SetColour(kGreen);
    Draw(pOther);
    SetColour(kWhite);
    m_pDevice->SetTransform(TransformType::World, Matrix4::Translation(1.0f, 0.0f, 0.0f));
    Draw(pRightCopy);
    m_pDevice->SetTransform(TransformType::World, Matrix4::Identity());
    EndFrame();
    EXPECT_EQ(m_pDevice->GetDrawCallsLastFrame(), 2u);
    // The copy drawn from the first one's vertices never handed its own bytes to GL.
    const auto glBytes = [](const VertexBufferRef& pBuffer) {
        GLint nBytes = -1;
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GlVertexBuffer*>(pBuffer.get())->Name());
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &nBytes);
        return nBytes;
    };
    EXPECT_EQ(glBytes(pLeftCopy), static_cast<GLint>(pLeftCopy->GetSize()));
    EXPECT_EQ(glBytes(pRightCopy), 0);
    struct Case {
        float fX;  // in clip space
        Rgb shown;
    };
    const Case aCases[] = {{-0.7f, kRed}, {-0.4f, kRed}, {0.0f, kGreen}, {0.5f, kWhite}};
    for (const Case& c : aCases) {
        const auto x = static_cast<int32_t>(kWidth * (c.fX + 1.0f) / 2.0f);
        EXPECT_TRUE(Near(Pixel(x, kHeight / 2), c.shown)) << c.fX << ": " << Pixel(x, kHeight / 2);
    }
}

// An opaque draw recorded after the marker's blend stays after it: drawn before it, the marker
// would multiply it (black) instead of hiding it behind its depth (red).
TEST_F(GlDrawOrder, AnOpaqueDrawAfterABlendedOneStaysAfterIt)
{
    SetGameStates();
    const VertexBufferRef pBehind = MakeBuffer(Quad(-1, -1, 1, 1, 0.8f));
    const VertexBufferRef pMarker = MakeBuffer(Quad(-0.5f, -0.5f, 0.5f, 0.5f, 0.4f));
    const VertexBufferRef pLater = MakeBuffer(Quad(-0.7f, -0.7f, 0.7f, 0.7f, 0.6f));
    BeginFrame();
    SetColour(kWhite);
    Draw(pBehind);
    SetColour(kRed);
    DrawMultiplying(pMarker);
    SetColour(kGreen);
    Draw(pLater);
    EndFrame();
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), kRed, 2)) << Pixel(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(Near(Pixel(kWidth / 2 - 50, kHeight / 2), kGreen, 2)) << Pixel(kWidth / 2 - 50, kHeight / 2);
    EXPECT_TRUE(Near(Pixel(4, 4), kWhite, 2)) << Pixel(4, 4);
}

// The opaque draws before the first blended one are drawn last first under a less-than test; a
// draw recorded after the blended one is not, and still wins its ties with the draws before it.
TEST_F(GlDrawOrder, ADrawAfterABlendedOneWinsItsTiesWithTheDrawsBeforeIt)
{
    SetGameStates();
    const VertexBufferRef pFelt = MakeBuffer(Quad(-1, -1, 1, 1, 0.6f));
    const VertexBufferRef pFirstOnIt = MakeBuffer(Quad(-0.9f, -0.3f, -0.6f, 0.3f, 0.6f));
    const VertexBufferRef pMarker = MakeBuffer(Quad(-0.2f, -0.2f, 0.2f, 0.2f, 0.4f));
    const VertexBufferRef pLaterOnIt = MakeBuffer(Quad(0.6f, -0.3f, 0.9f, 0.3f, 0.6f));
    BeginFrame();
    SetColour(kWhite);
    Draw(pFelt);
    SetColour(kGreen);
    Draw(pFirstOnIt);
    SetColour(kRed);
    DrawMultiplying(pMarker);
    SetColour(kGreen);
    Draw(pLaterOnIt);
    EndFrame();
    EXPECT_TRUE(Near(Pixel(kWidth / 8, kHeight / 2), kGreen, 2)) << Pixel(kWidth / 8, kHeight / 2);
    EXPECT_TRUE(Near(Pixel(kWidth * 7 / 8, kHeight / 2), kGreen, 2)) << Pixel(kWidth * 7 / 8, kHeight / 2);
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), kRed, 2)) << Pixel(kWidth / 2, kHeight / 2);
}

}  // namespace
