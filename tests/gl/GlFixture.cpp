/*
 * Gives each test a new device on a shared off-screen context, and turns drawing and reading back
 * into a few short calls. A test sets the states, makes buffers, calls BeginFrame, draws, and
 * calls EndFrame, which renders the recorded scene; after that the pixels can be read. The helpers
 * work through the one device, whose states last from call to call, so a colour or lighting mode
 * holds until something sets it again. The free functions at the end write JPEG files for texture
 * tests, build temporary paths and quiet the leak checker about system libraries.
 */
#include "tests/gl/GlFixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "tests/support/HeadlessGlContext.h"
#include "tests/support/JpegBytes.h"

void GlFixture::SetUp()
{
    std::string sWhy;
    if (HeadlessGlContext::Shared(kWidth, kHeight, &sWhy) == nullptr) {
        // Skipping in SetUp keeps the test body from running, so tests may use m_pDevice without
        // checking it. A machine without OpenGL reports skipped tests, not failed ones.
        GTEST_SKIP() << "no OpenGL context: " << sWhy;
    }
    ASSERT_EQ(GlDevice::Create(&m_pDevice), S_OK);
    m_pDevice->SetBackBufferSize(kWidth, kHeight);
}

// Runs after a skipped SetUp as well, when the pointer is still null and reset does nothing. The
// test body's own buffers and textures are already gone by now.
void GlFixture::TearDown()
{
    m_pDevice.reset();
}

void GlFixture::SetGameStates()
{
    Material material;
    // With lighting off this red doesn't reach the picture, and plain meshes come out white. It
    // takes part only once lighting is on, and SetFlatColour replaces it at that point.
    material.diffuse = {1.0f, 0.0f, 0.0f, 1.0f};
    material.ambient = material.diffuse;
    m_pDevice->SetMaterial(material);
    m_pDevice->SetTextureStageState(0, TextureStageState::ColourOperation,
                                    static_cast<uint32_t>(TextureOperation::Modulate));
    m_pDevice->SetTextureStageState(0, TextureStageState::ColourArgument1,
                                    static_cast<uint32_t>(TextureArgument::Texture));
    m_pDevice->SetTextureStageState(0, TextureStageState::ColourArgument2,
                                    static_cast<uint32_t>(TextureArgument::Diffuse));
    m_pDevice->SetTextureStageState(0, TextureStageState::MinFilter,
                                    static_cast<uint32_t>(TextureFilter::Linear));
    m_pDevice->SetTextureStageState(0, TextureStageState::MagFilter,
                                    static_cast<uint32_t>(TextureFilter::Linear));
    m_pDevice->SetRenderState(RenderState::Dither, 0);
    m_pDevice->SetRenderState(RenderState::Specular, 0);
    m_pDevice->SetRenderState(RenderState::DepthEnable, 1);
    m_pDevice->SetRenderState(RenderState::Ambient, 0x000F0F0F);
    m_pDevice->SetRenderState(RenderState::Lighting, 0);
}

void GlFixture::SetFlatColour(float r, float g, float b)
{
    Material material;
    material.ambient = {r, g, b, 1.0f};
    material.diffuse = {r, g, b, 1.0f};
    m_pDevice->SetMaterial(material);
    // Full white ambient light leaves the material's ambient colour unchanged, so 0.5 comes out as
    // about 128. Lighting stays on afterwards, and SetGameStates is what turns it off again.
    m_pDevice->SetRenderState(RenderState::Ambient, 0xFFFFFFFF);
    m_pDevice->SetRenderState(RenderState::Lighting, 1);
}

void GlFixture::BeginFrame(uint32_t nColour)
{
    // Depth is cleared to 1, the far end, so that any quad inside the range can pass. A failed
    // ASSERT in these helpers leaves only the helper, and the test body carries on.
    ASSERT_EQ(m_pDevice->Clear(kClearTarget | kClearDepth, nColour, 1.0f, 0), S_OK);
    ASSERT_EQ(m_pDevice->BeginScene(), S_OK);
}

void GlFixture::EndFrame(bool bForce)
{
    ASSERT_EQ(m_pDevice->EndScene(), S_OK);
    // The result is ignored because false may just mean an unchanged frame was skipped. Forcing,
    // the default, makes sure that the pixels read next belong to this frame.
    m_pDevice->RenderFrame(bForce);
}

// Uses EXPECT throughout because the ASSERT macros need a function that returns void. The copy has
// to come before Unlock, which hands the bytes to GL.
VertexBufferRef GlFixture::MakeBuffer(const std::vector<MeshVertex>& aVertices)
{
    VertexBufferRef pBuffer;
    const auto nBytes = static_cast<uint32_t>(aVertices.size() * sizeof(MeshVertex));
    EXPECT_EQ(m_pDevice->CreateVertexBuffer(nBytes, kVertexFormatMesh, &pBuffer), S_OK);
    uint8_t* pData = nullptr;
    EXPECT_EQ(pBuffer->Lock(0, 0, &pData, 0), S_OK);
    std::memcpy(pData, aVertices.data(), nBytes);
    EXPECT_EQ(pBuffer->Unlock(), S_OK);
    return pBuffer;
}

void GlFixture::Draw(const VertexBufferRef& pBuffer, Texture* pTexture)
{
    // Set on every draw, so a null texture empties the slot and the previous draw's image can't
    // carry over.
    m_pDevice->SetTexture(0, pTexture);
    m_pDevice->SetStreamSource(0, pBuffer.get(), sizeof(MeshVertex));
    m_pDevice->SetVertexFormat(kVertexFormatMesh);
    // Draws the whole buffer: a quad has six vertices, which makes two triangles.
    EXPECT_EQ(m_pDevice->DrawTriangleList(0, pBuffer->GetSize() / sizeof(MeshVertex) / 3), S_OK);
}

void GlFixture::DrawMultiplying(const VertexBufferRef& pBuffer)
{
    m_pDevice->SetRenderState(RenderState::AlphaBlendEnable, 1);
    m_pDevice->SetRenderState(RenderState::SourceBlend,
                              static_cast<uint32_t>(BlendFactor::DestinationColour));
    m_pDevice->SetRenderState(RenderState::DestinationBlend, static_cast<uint32_t>(BlendFactor::Zero));
    Draw(pBuffer);
    // Only blending is switched off. The two factors keep their values, which have no effect until
    // it is enabled again.
    m_pDevice->SetRenderState(RenderState::AlphaBlendEnable, 0);
}

std::vector<MeshVertex> GlFixture::Quad(float x0, float y0, float x1, float y1, float z, bool bReverse)
{
    // (x0, y1) is the top left on screen; top left -> top right -> bottom right is clockwise.
    const MeshVertex topLeft{x0, y1, z, 0, 0, -1, 0, 0};
    const MeshVertex topRight{x1, y1, z, 0, 0, -1, 1, 0};
    const MeshVertex bottomRight{x1, y0, z, 0, 0, -1, 1, 1};
    const MeshVertex bottomLeft{x0, y0, z, 0, 0, -1, 0, 1};
    // Swapping the last two corners of each triangle turns the winding round but keeps the area
    // and the texture coordinates. Passing x0 > x1 or y0 > y1 would also flip it, so callers give
    // the lower left corner first.
    if (bReverse) {
        return {topLeft, bottomRight, topRight, topLeft, bottomLeft, bottomRight};
    }
    return {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft};
}

Rgb GlFixture::Pixel(int32_t x, int32_t y) const
{
    std::vector<uint32_t> aPixel;
    EXPECT_EQ(m_pDevice->ReadPixels(x, y, 1, 1, &aPixel), S_OK);
    // A pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0x00FF8000 gives
    // (255, 128, 0). If nothing was read, the failure is already recorded and black is returned
    // instead of indexing an empty vector.
    const uint32_t c = aPixel.empty() ? 0 : aPixel[0];
    return {static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
            static_cast<int>(c & 0xFF)};
}

std::vector<uint32_t> GlFixture::Pixels() const
{
    std::vector<uint32_t> aPixels;
    EXPECT_EQ(m_pDevice->ReadPixels(0, 0, kWidth, kHeight, &aPixels), S_OK);
    return aPixels;
}

bool WriteJpeg(const std::string& sPath, int32_t nWidth, int32_t nHeight, const std::vector<uint8_t>& aRgb)
{
    // 4:4:4 sampling stores colour at full resolution, so sharp colour edges stay where the test
    // put them.
    const std::string sJpeg = EncodeJpeg(aRgb, nWidth, nHeight, 100, TJSAMP_444, TJFLAG_ACCURATEDCT);
    if (sJpeg.empty()) {
        return false;
    }
    std::ofstream file(sPath, std::ios::binary);
    file.write(sJpeg.data(), static_cast<std::streamsize>(sJpeg.size()));
    return static_cast<bool>(file);
}

std::string TempPath(const char* szName)
{
    const char* szDir = std::getenv("TMPDIR");
    // The process id keeps test runs that go on side by side from sharing files. Only the name is
    // built here; the caller creates the file and removes it.
    return std::string(szDir != nullptr ? szDir : "/tmp") + "/dorim-gl-" + std::to_string(getpid()) + "-" +
           szName;
}

// Fontconfig's caches, Mesa's driver and the D-Bus connection SDL opens under X keep process-wide
// allocations the leak checker cannot reach from any root; they are the libraries' own, made once.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer calls this function by its fixed name and reads one pattern per line. A leak
    // is ignored when a frame of its allocation stack matches, so broader patterns would also hide
    // leaks of the tests themselves.
    return "leak:libfontconfig.so\n"
           "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libubsan.so\n"
           "leak:libdbus-1.so\n"
           "leak:libX11.so\n";
}
