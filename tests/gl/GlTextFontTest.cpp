// The overlay font: the face it finds, text drawn in its rectangle, and the start-up notice.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>

#include "platform/gl/FontMatch.h"
#include "platform/gl/FontReadAhead.h"
#include "platform/gl/GlTextFont.h"
#include "tests/gl/GlFixture.h"

namespace {

FontDescription OverlayFont()
{
    FontDescription description;
    description.nHeight = 20;
    description.nWeight = 700;
    description.bAntiAliased = true;
    std::strcpy(description.szFaceName, "TimesRoman");
    return description;
}

TEST(FontMatch, OldFaceNamesFindTheirSubstitutes)
{
    struct MatchCase {
        const char* szFace;
        int32_t nWeight;
        const char* szFile;
    };
    const MatchCase aCases[] = {
        {"TimesRoman", 700, "LiberationSerif-Bold.ttf"},
        {"Times New Roman", 400, "LiberationSerif-Regular.ttf"},
        {"Arial", 700, "LiberationSans-Bold.ttf"},
        {"Courier", 400, "LiberationMono-Regular.ttf"},
    };
    for (const MatchCase& c : aCases) {
        SCOPED_TRACE(c.szFace);
        FontFile file;
        ASSERT_EQ(MatchSystemFont(c.szFace, c.nWeight, false, &file), S_OK);
        EXPECT_NE(file.sPath.find(c.szFile), std::string::npos) << file.sPath;
    }
    FontFile unknown;
    ASSERT_EQ(MatchSystemFont("No Such Face At All", 400, false, &unknown), S_OK);
    EXPECT_EQ(unknown.sRequest, "sans-serif") << unknown.sFamily;
}

using GlText = GlFixture;

// Red text on the game's blue: text pixels appear inside the rectangle from its top left, none
// outside it, and a long line is cut at the right edge.
TEST_F(GlText, TextStaysInsideItsRectangle)
{
    std::unique_ptr<TextFont> pFont;
    ASSERT_EQ(m_pDevice->CreateTextFont(OverlayFont(), &pFont), S_OK);
    TextRect rect;
    rect.nLeft = 20;
    rect.nTop = 30;
    rect.nRight = 100;
    rect.nBottom = 50;
    BeginFrame();
    ASSERT_EQ(pFont->Begin(), S_OK);
    EXPECT_EQ(pFont->DrawText("MMMMMMMMMMMMMMMM", rect, 0xFFFF0000), 20);
    ASSERT_EQ(pFont->End(), S_OK);
    EndFrame();

    const std::vector<uint32_t> aPixels = Pixels();
    int nInside = 0;
    int nOutside = 0;
    int nLeftmost = kWidth;
    int nTopmost = kHeight;
    int nRightmost = -1;
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const uint32_t c = aPixels[static_cast<size_t>(y * kWidth + x)] & 0xFFFFFF;
            if (c == 0x0000FF) {
                continue;
            }
            const bool bInside = x >= rect.nLeft && x < rect.nRight && y >= rect.nTop && y < rect.nBottom;
            (bInside ? nInside : nOutside) += 1;
            if (bInside && (c >> 16) > 200 && (c & 0xFF) < 60) {
                nLeftmost = std::min(nLeftmost, x);
                nTopmost = std::min(nTopmost, y);
                nRightmost = std::max(nRightmost, x);
            }
        }
    }
    EXPECT_GT(nInside, 100) << "the text's pixels";
    EXPECT_EQ(nOutside, 0);
    EXPECT_LE(nLeftmost, rect.nLeft + 2) << "starts at the left edge";
    EXPECT_LE(nTopmost, rect.nTop + 6) << "capitals start near the top";
    EXPECT_GE(nRightmost, rect.nRight - 3) << "the long line reaches the right edge and is cut there";
}

// With a fontconfig that knows no font at all, the font is still made from the installed file,
// and its text shows.
TEST_F(GlText, AnEmptyFontConfigurationStillGivesTheInstalledFace)
{
    FcConfig* pSystem = FcConfigReference(nullptr);
    FcConfig* pEmpty = FcConfigCreate();
    ASSERT_TRUE(FcConfigSetCurrent(pEmpty));
    FontFile none;
    const Status hrMatch = MatchSystemFont("TimesRoman", 700, false, &none);
    std::unique_ptr<TextFont> pFont;
    testing::internal::CaptureStderr();
    const Status hrCreate = m_pDevice->CreateTextFont(OverlayFont(), &pFont);
    const std::string sErr = testing::internal::GetCapturedStderr();
    FcConfigSetCurrent(pSystem);
    FcConfigDestroy(pEmpty);
    FcConfigDestroy(pSystem);
    EXPECT_EQ(hrMatch, E_FAIL) << "the empty configuration finds nothing: " << none.sPath;
    ASSERT_EQ(hrCreate, S_OK) << sErr;
    EXPECT_EQ(sErr, "");
    BeginFrame();
    ASSERT_EQ(pFont->Begin(), S_OK);
    EXPECT_EQ(pFont->DrawText("Menu", TextRect{0, 0, kWidth, 30}, 0xFFFF0000), 20);
    ASSERT_EQ(pFont->End(), S_OK);
    EndFrame();
    const std::vector<uint32_t> aPixels = Pixels();
    EXPECT_GT(
        std::count_if(aPixels.begin(), aPixels.end(), [](uint32_t c) { return ((c >> 16) & 0xFF) > 200; }),
        50);
}

// Glyphs made ahead on the read-ahead's thread are taken by the device's first font of their
// description and draw as glyphs made on the spot do; they are handed out once, and a font that
// was not made ahead is made as usual.
TEST_F(GlText, AFontMadeAheadDrawsAsOneMadeOnTheSpot)
{
    auto pAhead = std::make_shared<FontReadAhead>();
    pAhead->Start({OverlayFont()});
    m_pDevice.reset();
    ASSERT_EQ(GlDevice::Create(&m_pDevice, nullptr, pAhead), S_OK);
    m_pDevice->SetBackBufferSize(kWidth, kHeight);
    const auto draw = [&](const FontDescription& description) {
        std::unique_ptr<TextFont> pFont;
        EXPECT_EQ(m_pDevice->CreateTextFont(description, &pFont), S_OK);
        BeginFrame();
        pFont->Begin();
        pFont->DrawText("Stock: 63", TextRect{4, 4, kWidth, 44}, 0xFFFF0000);
        pFont->End();
        EndFrame();
        return Pixels();
    };
    const std::vector<uint32_t> aAhead = draw(OverlayFont());
    Status hr = S_OK;
    FontFile file;
    GlyphAtlas glyphs;
    EXPECT_FALSE(pAhead->Take(OverlayFont(), &hr, &file, &glyphs)) << "the device made its own glyphs";
    const std::vector<uint32_t> aOnTheSpot = draw(OverlayFont());
    EXPECT_EQ(aAhead, aOnTheSpot);
    FontDescription larger = OverlayFont();
    larger.nHeight = 30;
    EXPECT_NE(draw(larger), aOnTheSpot);
}

TEST_F(GlText, TextOutsideASceneDrawsNothing)
{
    std::unique_ptr<TextFont> pFont;
    ASSERT_EQ(m_pDevice->CreateTextFont(OverlayFont(), &pFont), S_OK);
    TextRect rect{0, 0, kWidth, 20};
    EXPECT_EQ(pFont->DrawText("Menu", rect, 0xFFFF0000), 0);
}

// A text batch is part of the frame: the same text again is no change, other text is.
TEST_F(GlText, TextTakesPartInFrameComparison)
{
    std::unique_ptr<TextFont> pFont;
    ASSERT_EQ(m_pDevice->CreateTextFont(OverlayFont(), &pFont), S_OK);
    auto frame = [&](const char* szText, uint32_t nColour) {
        BeginFrame();
        pFont->Begin();
        pFont->DrawText(szText, TextRect{10, 10, 150, 30}, nColour);
        pFont->End();
        m_pDevice->EndScene();
        return m_pDevice->RenderFrame(false);
    };
    EXPECT_TRUE(frame("New Game", 0xFFFF0000));
    EXPECT_FALSE(frame("New Game", 0xFFFF0000));
    EXPECT_TRUE(frame("New Game", 0xFF00FF00)) << "another colour";
    EXPECT_TRUE(frame("Help", 0xFF00FF00)) << "another text";
}

TEST_F(GlText, NoticeIsDarkTextCentredOnLightGrey)
{
    m_pDevice->DrawNotice("Loading... Please wait", kWidth, kHeight);
    const std::vector<uint32_t> aPixels = Pixels();
    EXPECT_EQ(aPixels[0] & 0xFFFFFF, 0xF0F0F0u) << "background";
    int nDark = 0;
    int nLeft = kWidth;
    int nRight = -1;
    int nTop = kHeight;
    int nBottom = -1;
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            if ((aPixels[static_cast<size_t>(y * kWidth + x)] & 0xFF) < 80) {
                ++nDark;
                nLeft = std::min(nLeft, x);
                nRight = std::max(nRight, x);
                nTop = std::min(nTop, y);
                nBottom = std::max(nBottom, y);
            }
        }
    }
    EXPECT_GT(nDark, 50);
    EXPECT_NEAR((nLeft + nRight) / 2.0, kWidth / 2.0, 4.0);
    EXPECT_NEAR((nTop + nBottom) / 2.0, kHeight / 2.0, 4.0);
    // The next frame replaces the notice even though it matches the frame shown before it.
    BeginFrame();
    EndFrame(false);
    BeginFrame();
    m_pDevice->EndScene();
    ASSERT_FALSE(m_pDevice->RenderFrame(false));
    m_pDevice->DrawNotice("Loading... Please wait", kWidth, kHeight);
    BeginFrame();
    m_pDevice->EndScene();
    EXPECT_TRUE(m_pDevice->RenderFrame(false));
}

}  // namespace

// A panel blends its colour over the scene by its alpha, exactly inside its rectangle, and text
// drawn after it in the batch stands on it.
TEST_F(GlText, APanelDarkensItsRectangleAndTextStandsOnIt)
{
    std::unique_ptr<TextFont> pFont;
    ASSERT_EQ(m_pDevice->CreateTextFont(OverlayFont(), &pFont), S_OK);
    const TextRect panel{10, 20, 110, 60};
    BeginFrame();
    ASSERT_EQ(pFont->Begin(), S_OK);
    ASSERT_EQ(pFont->FillRect(panel, 0x80000000), S_OK);  // black at half cover
    pFont->DrawText("MMMM", TextRect{12, 30, 110, 50}, 0xFFFFFFFF);
    ASSERT_EQ(pFont->End(), S_OK);
    EndFrame();

    const Rgb inside = Pixel(15, 22);
    EXPECT_EQ(inside.r, 0);
    EXPECT_EQ(inside.g, 0);
    EXPECT_NEAR(inside.b, 127, 2);  // the game's blue, halved
    const Rgb outside = Pixel(9, 22);
    EXPECT_EQ(outside.b, 255);
    EXPECT_EQ(Pixel(110, 40).b, 255);  // the right edge is exclusive
    int nWhite = 0;
    for (int32_t x = 12; x < 110; ++x) {
        const Rgb c = Pixel(x, 40);
        nWhite += c.r > 200 && c.g > 200 ? 1 : 0;
    }
    EXPECT_GT(nWhite, 5) << "the text over the panel";
}
