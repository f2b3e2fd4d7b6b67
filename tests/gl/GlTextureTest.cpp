// Textures keep every mipmap level as built on the CPU, and a minified texture samples them.
#include <epoxy/gl.h>

#include <cstdio>

#include "platform/gl/GlTexture.h"
#include "platform/gl/ImageReadAhead.h"
#include "tests/gl/GlFixture.h"

namespace {

using GlTextureLevels = GlFixture;

// A file by a picture's name that holds no picture.
bool WriteNotAJpeg(const std::string& sPath)
{
    FILE* pFile = std::fopen(sPath.c_str(), "wb");
    if (pFile == nullptr) {
        return false;
    }
    std::fputs("not a jpeg", pFile);
    return std::fclose(pFile) == 0;
}

// An RGBA image whose texels all differ from their neighbours, so a level out of place shows.
DecodedImage Pattern(uint32_t nWidth, uint32_t nHeight)
{
    DecodedImage image;
    image.nWidth = nWidth;
    image.nHeight = nHeight;
    for (uint32_t i = 0; i < nWidth * nHeight; ++i) {
        image.aRgba.insert(image.aRgba.end(),
                           {static_cast<uint8_t>(i * 37), static_cast<uint8_t>(255 - i * 11),
                            static_cast<uint8_t>(i * 5 + 3), static_cast<uint8_t>(i % 2 ? 255 : 64)});
    }
    return image;
}

TEST_F(GlTextureLevels, EveryLevelHoldsItsCpuImage)
{
    struct Size {
        uint32_t nWidth;
        uint32_t nHeight;
    };
    for (const Size& size : {Size{2, 2}, Size{128, 256}, Size{5, 3}, Size{1, 1}}) {
        SCOPED_TRACE(std::to_string(size.nWidth) + " x " + std::to_string(size.nHeight));
        const MipChain chain = BuildMipChain(Pattern(size.nWidth, size.nHeight));
        auto pLife = std::make_shared<GlContextLife>();
        const GlTexture texture(chain, pLife);
        EXPECT_EQ(texture.GetWidth(), size.nWidth);
        EXPECT_EQ(texture.GetHeight(), size.nHeight);
        glBindTexture(GL_TEXTURE_2D, texture.Name());
        GLint nMaxLevel = -1;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &nMaxLevel);
        EXPECT_EQ(nMaxLevel, static_cast<GLint>(chain.size()) - 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        for (size_t nLevel = 0; nLevel < chain.size(); ++nLevel) {
            SCOPED_TRACE("level " + std::to_string(nLevel));
            const auto nGlLevel = static_cast<GLint>(nLevel);
            GLint nWidth = 0, nHeight = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, nGlLevel, GL_TEXTURE_WIDTH, &nWidth);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, nGlLevel, GL_TEXTURE_HEIGHT, &nHeight);
            EXPECT_EQ(static_cast<uint32_t>(nWidth), chain[nLevel].nWidth);
            EXPECT_EQ(static_cast<uint32_t>(nHeight), chain[nLevel].nHeight);
            std::vector<uint8_t> aRead(chain[nLevel].aRgba.size(), 0);
            glGetTexImage(GL_TEXTURE_2D, nGlLevel, GL_RGBA, GL_UNSIGNED_BYTE, aRead.data());
            EXPECT_EQ(aRead, chain[nLevel].aRgba);
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// A red and blue checker of 4-texel squares drawn 16 times smaller than its texels: the mipmaps give
// its mean, purple, all over the quad. The quad is moved by 2 texels so that every pixel centre falls
// inside one square: level 0 alone would show that square's pure colour.
TEST_F(GlTextureLevels, MinifiedCheckerDrawsItsMean)
{
    constexpr int32_t kSide = 128;
    std::vector<uint8_t> aRgb(kSide * kSide * 3);
    for (int32_t y = 0; y < kSide; ++y) {
        for (int32_t x = 0; x < kSide; ++x) {
            const bool bRed = ((x / 4) + (y / 4)) % 2 == 0;
            uint8_t* p = &aRgb[static_cast<size_t>((y * kSide + x) * 3)];
            p[0] = bRed ? 255 : 0;
            p[1] = 0;
            p[2] = bRed ? 0 : 255;
        }
    }
    const std::string sPath = TempPath("checker.jpg");
    ASSERT_TRUE(WriteJpeg(sPath, kSide, kSide, aRgb));
    TextureRef pTexture;
    ASSERT_EQ(m_pDevice->CreateTextureFromFile(sPath.c_str(), &pTexture), S_OK);
    std::remove(sPath.c_str());

    SetGameStates();
    // 8 x 8 pixels in the middle of the 160 x 120 target, an eighth of a pixel right and up.
    constexpr float kDx = 0.125f * 2 / kWidth;
    constexpr float kDy = 0.125f * 2 / kHeight;
    const VertexBufferRef pQuad =
        MakeBuffer(Quad(-0.05f + kDx, -4.0f / 60 + kDy, 0.05f + kDx, 4.0f / 60 + kDy, 0.5f));
    BeginFrame();
    Draw(pQuad, pTexture.get());
    EndFrame();
    for (int32_t y = kHeight / 2 - 3; y < kHeight / 2 + 3; ++y) {
        for (int32_t x = kWidth / 2 - 3; x < kWidth / 2 + 3; ++x) {
            EXPECT_TRUE(Near(Pixel(x, y), Rgb{128, 0, 128}, 24)) << x << ", " << y << ": " << Pixel(x, y);
        }
    }
}

// A picture sampled as a layer of an array texture (read ahead) draws the same pixels as the same
// picture in a texture of its own, minified through its levels and magnified alike.
TEST_F(GlTextureLevels, APictureInAnArrayDrawsAsItsOwnTextureDoes)
{
    constexpr int32_t kSide = 64;
    std::vector<uint8_t> aRgb(kSide * kSide * 3);
    for (size_t i = 0; i < aRgb.size(); ++i) {
        aRgb[i] = static_cast<uint8_t>((i * 7919u) % 251u);  // no two neighbours alike
    }
    const std::string sPath = TempPath("pattern.jpg");
    ASSERT_TRUE(WriteJpeg(sPath, kSide, kSide, aRgb));
    SetGameStates();
    const VertexBufferRef pSmall = MakeBuffer(Quad(-0.9f, -0.5f, -0.2f, 0.4f, 0.5f));  // minified
    const VertexBufferRef pLarge = MakeBuffer(Quad(-0.1f, -1.0f, 1.0f, 1.0f, 0.5f));   // magnified
    const auto drawn = [&](const TextureRef& pTexture) {
        BeginFrame();
        Draw(pSmall, pTexture.get());
        Draw(pLarge, pTexture.get());
        EndFrame();
        return Pixels();
    };
    TextureRef pOwn;
    ASSERT_EQ(m_pDevice->CreateTextureFromFile(sPath.c_str(), &pOwn), S_OK);
    const std::vector<uint32_t> aOwn = drawn(pOwn);
    m_pDevice->PrefetchTextureFiles({sPath});
    TextureRef pLayer;
    ASSERT_EQ(m_pDevice->CreateTextureFromFile(sPath.c_str(), &pLayer), S_OK);
    std::remove(sPath.c_str());
    EXPECT_FALSE(static_cast<GlTexture*>(pOwn.get())->IsLayer());
    EXPECT_TRUE(static_cast<GlTexture*>(pLayer.get())->IsLayer());
    const std::vector<uint32_t> aLayer = drawn(pLayer);
    ASSERT_EQ(aLayer.size(), aOwn.size());
    size_t nDiffering = 0;
    for (size_t i = 0; i < aOwn.size(); ++i) {
        nDiffering += aOwn[i] != aLayer[i] ? 1 : 0;
    }
    EXPECT_EQ(nDiffering, 0u);
    EXPECT_NE(aOwn[static_cast<size_t>(kWidth / 2 + kWidth * kHeight / 2)], aOwn[0])
        << "the picture was drawn";
}

// Pieces that share a face decode it once, yet each gets its own texture; the decoded images are
// let go with the third frame rendered after the load.
TEST_F(GlTextureLevels, SharedImageIsDecodedOnceForSeparateTextures)
{
    const std::string sPath = TempPath("shared.jpg");
    ASSERT_TRUE(WriteJpeg(sPath, 8, 8, std::vector<uint8_t>(8 * 8 * 3, 90)));
    TextureRef pFirst, pSecond;
    ASSERT_EQ(m_pDevice->CreateTextureFromFile(sPath.c_str(), &pFirst), S_OK);
    ASSERT_EQ(m_pDevice->CreateTextureFromFile(sPath.c_str(), &pSecond), S_OK);
    std::remove(sPath.c_str());
    ASSERT_TRUE(pFirst && pSecond);
    EXPECT_NE(pFirst, pSecond);
    EXPECT_NE(static_cast<GlTexture*>(pFirst.get())->Name(), static_cast<GlTexture*>(pSecond.get())->Name());
    EXPECT_EQ(m_pDevice->GetLiveTextures(), 2u);
    EXPECT_EQ(m_pDevice->GetCachedImages(), 1u);
    for (int nFrame = 1; nFrame <= 3; ++nFrame) {
        BeginFrame();
        EndFrame();
        EXPECT_EQ(m_pDevice->GetCachedImages(), nFrame < 3 ? 1u : 0u) << "frame " << nFrame;
    }
}

// The faces read ahead on several threads are the images the textures get; a file that cannot be
// decoded is still named once, by the texture that wanted it.
TEST_F(GlTextureLevels, PrefetchedImagesMakeTheTextures)
{
    const std::string sDark = TempPath("dark.jpg");
    const std::string sLight = TempPath("light.jpg");
    const std::string sBad = TempPath("bad.jpg");
    ASSERT_TRUE(WriteJpeg(sDark, 4, 2, std::vector<uint8_t>(4 * 2 * 3, 20)));
    ASSERT_TRUE(WriteJpeg(sLight, 2, 4, std::vector<uint8_t>(2 * 4 * 3, 230)));
    ASSERT_TRUE(WriteNotAJpeg(sBad));
    ::testing::internal::CaptureStderr();
    m_pDevice->PrefetchTextureFiles({sDark, sLight, sBad, sDark});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(m_pDevice->GetCachedImages(), 2u);

    TextureRef pDark, pLight, pAgain, pNone;
    ASSERT_EQ(m_pDevice->CreateTextureFromFile(sDark.c_str(), &pDark), S_OK);
    ASSERT_EQ(m_pDevice->CreateTextureFromFile(sLight.c_str(), &pLight), S_OK);
    ASSERT_EQ(m_pDevice->CreateTextureFromFile(sDark.c_str(), &pAgain), S_OK);
    EXPECT_EQ(pDark->GetWidth(), 4u);
    EXPECT_EQ(pLight->GetHeight(), 4u);
    EXPECT_NE(pDark, pAgain);
    EXPECT_EQ(m_pDevice->GetCachedImages(), 2u);
    std::remove(sDark.c_str());
    std::remove(sLight.c_str());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(m_pDevice->CreateTextureFromFile(sBad.c_str(), &pNone), E_FAIL);
    const std::string err = ::testing::internal::GetCapturedStderr();
    std::remove(sBad.c_str());
    EXPECT_EQ(err.rfind(sBad + ": cannot load image: ", 0), 0u) << err;
    EXPECT_FALSE(pNone);
}

// Pictures read ahead before the device exists (while the window is made) are there for the
// device made with their cache; one that cannot be decoded is named by the device's own load.
TEST_F(GlTextureLevels, PicturesReadAheadServeTheDeviceMadeAfterThem)
{
    const std::string sFelt = TempPath("felt.jpg");
    const std::string sBad = TempPath("bad.jpg");
    ASSERT_TRUE(WriteJpeg(sFelt, 4, 2, std::vector<uint8_t>(4 * 2 * 3, 60)));
    ASSERT_TRUE(WriteNotAJpeg(sBad));
    ImageReadAhead ahead;
    ::testing::internal::CaptureStderr();
    ahead.Start({sFelt, sBad, TempPath("missing.jpg")});
    ahead.Wait();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    std::unique_ptr<GlDevice> pDevice;
    ASSERT_EQ(GlDevice::Create(&pDevice, ahead.Cache()), S_OK);
    EXPECT_EQ(pDevice->GetCachedImages(), 1u);
    TextureRef pFelt, pNone;
    ASSERT_EQ(pDevice->CreateTextureFromFile(sFelt.c_str(), &pFelt), S_OK);
    EXPECT_EQ(pFelt->GetWidth(), 4u);
    EXPECT_EQ(pDevice->GetCachedImages(), 1u) << "decoded again";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(pDevice->CreateTextureFromFile(sBad.c_str(), &pNone), E_FAIL);
    const std::string err = ::testing::internal::GetCapturedStderr();
    std::remove(sFelt.c_str());
    std::remove(sBad.c_str());
    EXPECT_EQ(err.rfind(sBad + ": cannot load image: ", 0), 0u) << err;
}

}  // namespace
