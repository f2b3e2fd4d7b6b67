// Frames are rendered only when they differ from the last one, and GL objects live as long as
// their last reference.
#include "tests/gl/GlFixture.h"

namespace {

using GlFrames = GlFixture;

// Each step changes one thing against the frame rendered just before, so each result has one
// cause. The steps build on each other: reordering them changes what is compared, and also the
// total at the end.
TEST_F(GlFrames, RendersOnlyWhatDiffersFromTheLastFrame)
{
    SetGameStates();
    const VertexBufferRef pQuad = MakeBuffer(Quad(-0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
    const VertexBufferRef pOther = MakeBuffer(Quad(-0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
    // Records a frame with one draw and returns whether it was rendered. It calls EndScene and
    // RenderFrame itself because EndFrame drops that result.
    auto frame = [&](const Matrix4& world, const VertexBufferRef& pBuffer, bool bForce) {
        BeginFrame();
        m_pDevice->SetTransform(TransformType::World, world);
        Draw(pBuffer);
        EXPECT_EQ(m_pDevice->EndScene(), S_OK);
        return m_pDevice->RenderFrame(bForce);
    };
    const Matrix4 still = Matrix4::Identity();
    const Matrix4 moved = Matrix4::Translation(0.01f, 0.0f, 0.0f);

    EXPECT_TRUE(frame(still, pQuad, false)) << "first frame";
    EXPECT_FALSE(frame(still, pQuad, false)) << "same frame again";
    EXPECT_TRUE(frame(still, pQuad, true)) << "forced";
    EXPECT_TRUE(frame(moved, pQuad, false)) << "moved";
    EXPECT_FALSE(frame(moved, pQuad, false));
    EXPECT_TRUE(frame(moved, pOther, false)) << "another buffer with the same contents";
    EXPECT_FALSE(frame(moved, pOther, false));
    uint8_t* pData = nullptr;
    // Nothing is written between Lock and Unlock, so the bytes stay the same. The upload alone
    // must count as a change, since the device isn't expected to compare contents.
    ASSERT_EQ(pOther->Lock(0, 0, &pData, 0), S_OK);
    ASSERT_EQ(pOther->Unlock(), S_OK);
    EXPECT_TRUE(frame(moved, pOther, false)) << "buffer uploaded again";
    m_pDevice->SetRenderState(RenderState::AlphaBlendEnable, 1);
    EXPECT_TRUE(frame(moved, pOther, false)) << "render state changed";
    m_pDevice->SetBackBufferSize(kWidth / 2, kHeight);
    EXPECT_TRUE(frame(moved, pOther, false)) << "back buffer resized";
    // One for each true above: first, forced, moved, other buffer, uploaded again, render state
    // and resize. Skipped frames must not be counted.
    EXPECT_EQ(m_pDevice->GetFramesRendered(), 7u);

    EXPECT_FALSE(m_pDevice->RenderFrame(false)) << "no new frame recorded";
    EXPECT_TRUE(m_pDevice->RenderFrame(true)) << "an exposed window gets the last frame again";
}

// A frame that is skipped must leave the picture on screen intact: what is drawn again after a
// forced render is the same frame, pixel for pixel.
TEST_F(GlFrames, ForcedRenderRepeatsTheShownFrame)
{
    SetGameStates();
    const VertexBufferRef pQuad = MakeBuffer(Quad(-0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
    BeginFrame();
    Draw(pQuad);
    // Not forced, yet it is rendered, because a new device has no earlier frame to match.
    EndFrame(false);
    const std::vector<uint32_t> aFirst = Pixels();
    m_pDevice->Clear(kClearTarget, 0xFF00FF00, 1.0f, 0);  // scribble over the target, as a swap may
    BeginFrame();
    ASSERT_EQ(m_pDevice->EndScene(), S_OK);
    // Forcing the empty frame makes it the last one rendered. The quad's frame then differs from
    // it, so the unforced render below has to draw again instead of being skipped.
    ASSERT_EQ(m_pDevice->RenderFrame(true), true);  // a different (empty) frame
    BeginFrame();
    Draw(pQuad);
    ASSERT_EQ(m_pDevice->EndScene(), S_OK);
    ASSERT_TRUE(m_pDevice->RenderFrame(false));
    EXPECT_EQ(Pixels(), aFirst);
}

TEST_F(GlFrames, ObjectsAreFreedWithTheirLastReference)
{
    SetGameStates();
    VertexBufferRef pBuffer = MakeBuffer(Quad(-1, -1, 1, 1, 0.5f));
    VertexBufferRef pCopy = pBuffer;  // a model copied member-wise shares its buffer
    // The count is of buffer objects, not of references, so the copy adds nothing.
    EXPECT_EQ(m_pDevice->GetLiveBuffers(), 1u);
    BeginFrame();
    Draw(pBuffer);
    EndFrame();
    pBuffer.reset();
    pCopy.reset();
    EXPECT_EQ(m_pDevice->GetLiveBuffers(), 1u) << "the shown frame still names it";
    // An empty frame takes the place of the one that used the buffer, and with it goes the last
    // reference.
    BeginFrame();
    EndFrame();
    EXPECT_EQ(m_pDevice->GetLiveBuffers(), 0u);

    VertexBufferRef pUnbound = MakeBuffer(Quad(-1, -1, 1, 1, 0.5f));
    // The stream source is given as a raw pointer and takes no share in ownership. The device has
    // to notice that the buffer has died, so that the draw below is refused instead of reading
    // freed memory.
    m_pDevice->SetStreamSource(0, pUnbound.get(), sizeof(MeshVertex));
    pUnbound.reset();
    EXPECT_EQ(m_pDevice->GetLiveBuffers(), 0u) << "being the stream source keeps nothing alive";
    BeginFrame();
    EXPECT_EQ(m_pDevice->DrawTriangleList(0, 2), E_FAIL) << "its buffer is gone";
    EndFrame();
}

TEST_F(GlFrames, LostContextLeavesObjectsInert)
{
    SetGameStates();
    VertexBufferRef pBuffer = MakeBuffer(Quad(-1, -1, 1, 1, 0.5f));
    BeginFrame();
    Draw(pBuffer);
    EndFrame();
    m_pDevice->LoseContext();
    // Losing the context doesn't destroy objects that callers still hold; they stay counted until
    // their references go.
    EXPECT_EQ(m_pDevice->GetLiveBuffers(), 1u);
    uint8_t* pData = nullptr;
    // Lock still works because it needs no GL, so a caller can go on writing its data. The failure
    // shows up only at Unlock, where the upload would happen.
    EXPECT_EQ(pBuffer->Lock(0, 0, &pData, 0), S_OK);
    EXPECT_EQ(pBuffer->Unlock(), E_FAIL) << "nothing to upload to";
    pBuffer.reset();
    // Unlike in the test above, no empty frame is needed first: after the loss the last frame no
    // longer keeps the buffer alive.
    EXPECT_EQ(m_pDevice->GetLiveBuffers(), 0u);
    VertexBufferRef pNew;
    EXPECT_EQ(m_pDevice->CreateVertexBuffer(96, kVertexFormatMesh, &pNew), E_FAIL);
    EXPECT_FALSE(pNew);
    EXPECT_EQ(m_pDevice->BeginScene(), E_FAIL);
    // Even a forced render reports that nothing was drawn.
    EXPECT_FALSE(m_pDevice->RenderFrame(true));
}

}  // namespace
