// Pixels the device draws for the states the game uses.
#include <cstdio>
#include <fstream>

#include "tests/gl/GlFixture.h"

namespace {

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

using GlDraw = GlFixture;

// Nothing is drawn between the two calls, so both opposite corners must hold the clear colour
// itself. 0x000000FF unpacks as red 0, green 0, blue 255, and a tolerance of 0 allows no rounding.
TEST_F(GlDraw, ClearFillsTheTargetWithTheGameBlue)
{
    BeginFrame(0x000000FF);
    EndFrame();
    EXPECT_TRUE(Near(Pixel(0, 0), kBlue, 0)) << Pixel(0, 0);
    EXPECT_TRUE(Near(Pixel(kWidth - 1, kHeight - 1), kBlue, 0)) << Pixel(kWidth - 1, kHeight - 1);
}

// Top half red, bottom half green: v = 0 is the image's top row, and the texture is multiplied by
// the white diffuse colour of an unlit mesh.
TEST_F(GlDraw, TexturedQuadShowsTheImageTopRowAtVZero)
{
    // The colour changes at row 32, a multiple of JPEG's 8-pixel block, so no block holds both
    // colours and compression cannot smear one half into the other.
    constexpr int32_t kSide = 64;
    std::vector<uint8_t> aRgb(kSide * kSide * 3);
    for (int32_t y = 0; y < kSide; ++y) {
        for (int32_t x = 0; x < kSide; ++x) {
            uint8_t* p = &aRgb[static_cast<size_t>((y * kSide + x) * 3)];
            p[0] = y < kSide / 2 ? 255 : 0;
            p[1] = y < kSide / 2 ? 0 : 255;
            p[2] = 0;
        }
    }
    const std::string sPath = TempPath("halves.jpg");
    ASSERT_TRUE(WriteJpeg(sPath, kSide, kSide, aRgb));
    TextureRef pTexture;
    ASSERT_EQ(m_pDevice->CreateTextureFromFile(sPath.c_str(), &pTexture), S_OK);
    // The file goes before anything is drawn, so the draw below depends on the texture object
    // alone. It also goes before the next assertion, which may leave the test early.
    std::remove(sPath.c_str());
    ASSERT_TRUE(pTexture);
    EXPECT_EQ(pTexture->GetWidth(), 64u);
    EXPECT_EQ(pTexture->GetHeight(), 64u);

    SetGameStates();
    const VertexBufferRef pQuad = MakeBuffer(Quad(-1, -1, 1, 1, 0.5f));
    BeginFrame();
    Draw(pQuad, pTexture.get());
    EndFrame();
    // Rows 30 and 90 of 120 lie well away from the colour change at row 60, where the linear
    // filter mixes red and green. The default tolerance of 8 absorbs the small losses of JPEG.
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 4), kRed)) << Pixel(kWidth / 2, kHeight / 4);
    EXPECT_TRUE(Near(Pixel(kWidth / 2, 3 * kHeight / 4), kGreen)) << Pixel(kWidth / 2, 3 * kHeight / 4);
}

// The first texture stage as set for each draw, in one frame: the product of texture and diffuse
// colour (the game's setting, either way round), and either argument alone.
TEST_F(GlDraw, EachDrawCombinesTextureAndDiffuseAsItsStageSays)
{
    const std::string sPath = TempPath("solid.jpg");
    std::vector<uint8_t> aRgb;
    for (int32_t i = 0; i < 8 * 8; ++i) {
        aRgb.insert(aRgb.end(), {200, 100, 50});
    }
    ASSERT_TRUE(WriteJpeg(sPath, 8, 8, aRgb));
    TextureRef pTexture;
    ASSERT_EQ(m_pDevice->CreateTextureFromFile(sPath.c_str(), &pTexture), S_OK);
    std::remove(sPath.c_str());
    using Op = TextureOperation;
    using Arg = TextureArgument;
    // The expected values follow from a texel of (200, 100, 50) and a diffuse colour of (0.5, 1,
    // 0.25). Modulate gives 200 * 0.5 = 100, 100 * 1 = 100 and 50 * 0.25 = 12.5, rounded to 13.
    // The second argument alone gives 127.5, 255 and 63.75, rounded to (128, 255, 64). The last
    // row repeats the first to show that the product comes back after the single-argument draws.
    const struct {
        Op operation;
        Arg first;
        Arg second;
        Rgb expected;
    } aCases[] = {
        {Op::Modulate, Arg::Texture, Arg::Diffuse, {100, 100, 13}},
        {Op::Modulate, Arg::Diffuse, Arg::Texture, {100, 100, 13}},
        {Op::SelectArgument1, Arg::Texture, Arg::Diffuse, {200, 100, 50}},
        {Op::SelectArgument2, Arg::Texture, Arg::Diffuse, {128, 255, 64}},
        {Op::Modulate, Arg::Texture, Arg::Diffuse, {100, 100, 13}},
    };
    constexpr int32_t nCases = sizeof(aCases) / sizeof(aCases[0]);
    SetGameStates();
    // Set once for the whole frame, so the draws differ only in their stage states and their
    // place.
    SetFlatColour(0.5f, 1.0f, 0.25f);
    std::vector<VertexBufferRef> aQuads;
    BeginFrame();
    for (int32_t i = 0; i < nCases; ++i) {
        // The five quads split the clip-space width of 2 into strips 0.4 wide: draw 0 covers -1 to
        // -0.6 and draw 2 covers -0.2 to 0.2. They don't overlap, so the depth test has no part in
        // the result.
        const float x0 = -1.0f + 2.0f * static_cast<float>(i) / nCases;
        aQuads.push_back(MakeBuffer(Quad(x0, -1, x0 + 2.0f / nCases, 1, 0.5f)));
        // These states change between draws of one scene, while the frame is rendered only in
        // EndFrame. A device that applied just the last values to the whole frame would fail the
        // middle cases.
        m_pDevice->SetTextureStageState(0, TextureStageState::ColourOperation,
                                        static_cast<uint32_t>(aCases[i].operation));
        m_pDevice->SetTextureStageState(0, TextureStageState::ColourArgument1,
                                        static_cast<uint32_t>(aCases[i].first));
        m_pDevice->SetTextureStageState(0, TextureStageState::ColourArgument2,
                                        static_cast<uint32_t>(aCases[i].second));
        Draw(aQuads.back(), pTexture.get());
    }
    EndFrame();
    for (int32_t i = 0; i < nCases; ++i) {
        // The middle column of each strip: with a width of 160 and five cases this is x = 16, 48,
        // 80, 112 and 144, each 16 pixels from the strip's edges.
        const Rgb pixel = Pixel((2 * i + 1) * kWidth / (2 * nCases), kHeight / 2);
        EXPECT_TRUE(Near(pixel, aCases[i].expected)) << "draw " << i << ": " << pixel;
    }
}

// Both ways of failing, no file and a file with the wrong contents, must give the same result:
// E_FAIL, an empty reference, and an error on stderr that names the path.
TEST_F(GlDraw, UnreadableImageLeavesTheSlotEmptyAndDrawsWhite)
{
    const std::string sCorrupt = TempPath("corrupt.jpg");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file.
    std::ofstream(sCorrupt) << "this is not a JPEG image";
    const std::string sMissing = TempPath("missing.jpg");
    for (const std::string& sPath : {sMissing, sCorrupt}) {
        SCOPED_TRACE(sPath);
        TextureRef pTexture;
        // Capturing must start before the load and end right after it, so that the message can be
        // searched and later output goes to the real stderr again.
        testing::internal::CaptureStderr();
        EXPECT_EQ(m_pDevice->CreateTextureFromFile(sPath.c_str(), &pTexture), E_FAIL);
        const std::string sError = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(pTexture);
        EXPECT_NE(sError.find(sPath), std::string::npos) << sError;
    }
    std::remove(sCorrupt.c_str());
    // A failed load must not leave a texture object behind, not even one that never reached the
    // caller.
    EXPECT_EQ(m_pDevice->GetLiveTextures(), 0u);

    SetGameStates();
    const VertexBufferRef pQuad = MakeBuffer(Quad(-1, -1, 1, 1, 0.5f));
    BeginFrame();
    // The stage still multiplies texture by diffuse here. With no texture the result must be the
    // plain white diffuse colour, exactly, so an empty slot has to count as white and not as
    // black.
    Draw(pQuad, nullptr);
    EndFrame();
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), kWhite, 0)) << Pixel(kWidth / 2, kHeight / 2);
}

// The nearer quad wins whichever is drawn first; depth outside the game's [0, 1] is clipped.
TEST_F(GlDraw, DepthKeepsTheNearerQuadAndClipsOutsideZeroToOne)
{
    SetGameStates();
    // Smaller z is nearer. The near quad covers only the middle, pixels 40 to 120 across and 30 to
    // 90 down, which leaves the far one visible around it.
    const VertexBufferRef pNear = MakeBuffer(Quad(-0.5f, -0.5f, 0.5f, 0.5f, 0.2f));
    const VertexBufferRef pFar = MakeBuffer(Quad(-1, -1, 1, 1, 0.8f));
    for (bool bNearFirst : {true, false}) {
        SCOPED_TRACE(bNearFirst ? "near first" : "far first");
        BeginFrame();
        for (int i = 0; i < 2; ++i) {
            // True for the first draw when the near quad goes first, and for the second draw when
            // it goes last. With bNearFirst false, i = 0 gives true == false, so the far quad is
            // drawn, and i = 1 gives false == false, so the near one is.
            const bool bNear = (i == 0) == bNearFirst;
            SetFlatColour(bNear ? 1.0f : 0.0f, bNear ? 0.0f : 1.0f, 0.0f);
            Draw(bNear ? pNear : pFar);
        }
        EndFrame();
        EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), kRed)) << Pixel(kWidth / 2, kHeight / 2);
        // This corner lies outside the near quad, so green shows that the far quad was drawn at
        // all and didn't just lose everywhere.
        EXPECT_TRUE(Near(Pixel(4, 4), kGreen)) << Pixel(4, 4);
    }

    struct DepthCase {
        float z;
        bool bVisible;
    };
    // Values just inside and just outside each end of the range. OpenGL's own default clip range
    // for z / w is [-1, 1], so -0.05 would be visible if the device passed z on without converting
    // it.
    for (const DepthCase& c : {DepthCase{-0.05f, false}, DepthCase{0.01f, true}, DepthCase{0.99f, true},
                               DepthCase{1.05f, false}}) {
        SCOPED_TRACE(c.z);
        const VertexBufferRef pQuad = MakeBuffer(Quad(-1, -1, 1, 1, c.z));
        BeginFrame();
        SetFlatColour(1, 0, 0);
        Draw(pQuad);
        EndFrame();
        EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), c.bVisible ? kRed : kBlue))
            << Pixel(kWidth / 2, kHeight / 2);
    }
}

// Counter-clockwise culling (the default) hides triangles that wind counter-clockwise on screen.
TEST_F(GlDraw, CullModeHidesTheNamedScreenWinding)
{
    // The two flags say which winding stays visible, so the culled one is the one marked false.
    // The left half of the picture holds the clockwise quad and the right half the reversed one.
    struct CullCase {
        const char* szName;
        bool bSetCull;
        CullMode mode;
        bool bClockwiseShown;
        bool bCounterClockwiseShown;
    };
    const CullCase aCases[] = {
        {"default", false, CullMode::CounterClockwise, true, false},
        {"counter-clockwise", true, CullMode::CounterClockwise, true, false},
        {"clockwise", true, CullMode::Clockwise, false, true},
        {"none", true, CullMode::None, true, true},
    };
    for (const CullCase& c : aCases) {
        SCOPED_TRACE(c.szName);
        // A new device replaces the fixture's for each case, because the "default" case needs a
        // cull mode that nobody has set. The size and the game states belong to the device, so
        // they are set again as well. The buffers below are local to the loop and are gone before
        // the next device is made.
        ASSERT_EQ(GlDevice::Create(&m_pDevice), S_OK);
        m_pDevice->SetBackBufferSize(kWidth, kHeight);
        SetGameStates();
        if (c.bSetCull) {
            ASSERT_EQ(m_pDevice->SetRenderState(RenderState::CullMode, static_cast<uint32_t>(c.mode)), S_OK);
        }
        const VertexBufferRef pLeft = MakeBuffer(Quad(-1, -1, 0, 1, 0.5f, false));
        const VertexBufferRef pRight = MakeBuffer(Quad(0, -1, 1, 1, 0.5f, true));
        BeginFrame();
        Draw(pLeft);
        Draw(pRight);
        EndFrame();
        EXPECT_TRUE(Near(Pixel(kWidth / 4, kHeight / 2), c.bClockwiseShown ? kWhite : kBlue));
        EXPECT_TRUE(Near(Pixel(3 * kWidth / 4, kHeight / 2), c.bCounterClockwiseShown ? kWhite : kBlue));
    }
}

// p * World * View * Projection with row vectors: a translation then a scale by one half puts the
// origin at x = 0.25; the other order would put it at 0.5.
TEST_F(GlDraw, TransformsApplyAsRowVectorsInWorldViewProjectionOrder)
{
    SetGameStates();
    // Without culling, a missing quad can only mean that the matrices put it in the wrong place.
    m_pDevice->SetRenderState(RenderState::CullMode, static_cast<uint32_t>(CullMode::None));
    Matrix4 halfWidth = Matrix4::Identity();
    halfWidth.m[0][0] = 0.5f;
    m_pDevice->SetTransform(TransformType::World, Matrix4::Translation(0.5f, 0.0f, 0.0f));
    m_pDevice->SetTransform(TransformType::View, Matrix4::Translation(0.0f, 0.5f, 0.0f));
    m_pDevice->SetTransform(TransformType::Projection, halfWidth);
    // The projection halves the width, so the quad reaches 0.05 to each side of its centre in clip
    // space, or 4 pixels, and 0.1 up and down, or 6 pixels. It covers about x 96 to 104 and y 24
    // to 36, small enough to tell the right place from the wrong ones checked below.
    const VertexBufferRef pSmall = MakeBuffer(Quad(-0.1f, -0.1f, 0.1f, 0.1f, 0.5f));
    BeginFrame();
    Draw(pSmall);
    EndFrame();
    // Clip x 0.25 is pixel 0.625 * width; clip y 0.5 is a quarter of the height from the top.
    EXPECT_TRUE(Near(Pixel(kWidth * 5 / 8, kHeight / 4), kWhite)) << Pixel(kWidth * 5 / 8, kHeight / 4);
    // Pixel 120 is where clip x 0.5 falls, the place the quad would take if the scale came before
    // the translation.
    EXPECT_TRUE(Near(Pixel(kWidth * 3 / 4, kHeight / 4), kBlue)) << Pixel(kWidth * 3 / 4, kHeight / 4);
    // The mirror image of the right place, which would be white if y pointed the wrong way.
    EXPECT_TRUE(Near(Pixel(kWidth * 5 / 8, kHeight * 3 / 4), kBlue));
}

// The slot marker: source factor destination colour, destination factor zero, so the marker's colour
// multiplies what is behind it.
TEST_F(GlDraw, MarkerBlendMultipliesWhatIsBehind)
{
    struct BlendCase {
        Rgb behind;
        Rgb marker;
        Rgb expected;
    };
    // Each channel is behind * marker / 255. Blue times red has no channel in common and gives
    // black, and in the last row 128 * 255 / 255 stays 128 while the empty blue channel stays 0.
    const BlendCase aCases[] = {
        {kBlue, kWhite, kBlue},
        {kBlue, kRed, kBlack},
        {kWhite, kRed, kRed},
        {{255, 128, 0}, {255, 255, 0}, {255, 128, 0}},
    };
    SetGameStates();
    const VertexBufferRef pBehind = MakeBuffer(Quad(-1, -1, 1, 1, 0.6f));
    // At 0.4 the marker is nearer than the 0.6 behind it, so it passes the depth test and its
    // blend takes effect.
    const VertexBufferRef pMarker = MakeBuffer(Quad(-0.5f, -0.5f, 0.5f, 0.5f, 0.4f));
    for (const BlendCase& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.behind << " * " << c.marker);
        BeginFrame();
        SetFlatColour(c.behind.r / 255.0f, c.behind.g / 255.0f, c.behind.b / 255.0f);
        Draw(pBehind);
        SetFlatColour(c.marker.r / 255.0f, c.marker.g / 255.0f, c.marker.b / 255.0f);
        // The helper turns blending off again, which the next round relies on: its first quad must
        // replace the clear colour, not multiply it.
        DrawMultiplying(pMarker);
        EndFrame();
        EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), c.expected, 2)) << Pixel(kWidth / 2, kHeight / 2);
        // Outside the marker the first quad must be unchanged, so the blend has touched no more
        // than the marker's own area.
        EXPECT_TRUE(Near(Pixel(4, 4), c.behind, 2)) << Pixel(4, 4);
    }
}

// The quad has six vertices, so two triangles from vertex 0 are all it can give. Each refused call
// breaks one rule while the rest of the state is valid, and the same draw succeeds once that rule
// is met.
TEST_F(GlDraw, RefusesDrawsItCannotMake)
{
    SetGameStates();
    const VertexBufferRef pQuad = MakeBuffer(Quad(-1, -1, 1, 1, 0.5f));
    m_pDevice->SetStreamSource(0, pQuad.get(), sizeof(MeshVertex));
    m_pDevice->SetVertexFormat(kVertexFormatMesh);
    EXPECT_EQ(m_pDevice->DrawTriangleList(0, 2), E_FAIL) << "outside a scene";
    BeginFrame();
    EXPECT_EQ(m_pDevice->DrawTriangleList(0, 3), E_FAIL) << "more triangles than the buffer holds";
    // Two triangles fit only from the start of the buffer; starting at 1 would read past its end.
    EXPECT_EQ(m_pDevice->DrawTriangleList(1, 2), E_FAIL) << "start past the last whole triangle";
    // A refused format must not leave the earlier one in force, so the next draw fails too,
    // although its range is valid. Setting the mesh format again is enough to recover.
    EXPECT_EQ(m_pDevice->SetVertexFormat(0x102), E_FAIL);
    EXPECT_EQ(m_pDevice->DrawTriangleList(0, 2), E_FAIL) << "another vertex format";
    m_pDevice->SetVertexFormat(kVertexFormatMesh);
    EXPECT_EQ(m_pDevice->DrawTriangleList(0, 2), S_OK);
    // The failed call must leave the open scene as it was, since EndFrame still expects to end it.
    EXPECT_EQ(m_pDevice->BeginScene(), E_FAIL) << "scene already begun";
    EndFrame();
    EXPECT_EQ(m_pDevice->EndScene(), E_FAIL) << "no scene to end";
}

}  // namespace
