#include "app/GameApp.h"

#include "app/OverlayStyle.h"
#include "core/Clock.h"

namespace {
constexpr uint32_t kSummaryColour = 0xFFF0F0F0;
constexpr float kTextScales[] = {1.0f, 1.5f, 2.0f};  // by the text size chosen
}  // namespace

Status GameApp::DrawOverlay()
{
    if (!m_pFont) {
        return S_OK;
    }
    float fScale = OverlayScale();
    TextFont* pFont = OverlayFontFor(&fScale);
    pFont->Begin();
    OverlayCanvas canvas(*pFont, m_nBackBufferWidth, m_nBackBufferHeight, fScale);
    if (m_bLoading) {
        canvas.Text("Loading ... Please Wait!", 300, 20, overlay::kRed);
    }
    const int32_t nWinner = m_nWinner.Load();
    if (nWinner == 0) {
        canvas.Text("Congratulation! You Win!", 300, 20, overlay::kRed);
    } else if (nWinner > 0) {
        canvas.Text("Sorry! You Lost!", 300, 20, overlay::kRed);
    }
    if (m_pFrontPage == nullptr) {
        DrawSummary(canvas);
    }
    // The help page and the menu are drawn as the page in front, which m_bHelp and m_bMenu follow.
    const StatusLinePlace place =
        m_pFrontPage != nullptr ? m_pFrontPage->StatusLine() : StatusLinePlace::OverPage;
    if (m_pFrontPage != nullptr && place != StatusLinePlace::UnderPage) {
        m_pFrontPage->Draw(canvas);
    }
    // An answer to a key stands even with the status line switched off.
    const bool bStatusWanted =
        m_Preferences.Get(kPreferStatus) == 1 || m_Notice.IsPending(SteadyMilliseconds());
    if (place != StatusLinePlace::Hidden && bStatusWanted) {
        DrawNamePlates(canvas);
        DrawStatusLine(canvas);
    }
    if (m_pFrontPage != nullptr && place == StatusLinePlace::UnderPage) {
        m_pFrontPage->Draw(canvas);
    }
    pFont->End();
    return S_OK;
}

// The chosen text size, as large as fits: every page is laid out within 800 x 540 at the normal size.
float GameApp::OverlayScale() const
{
    constexpr float kLaidOutWidth = 800.0f;
    constexpr float kLaidOutHeight = 540.0f;
    for (int32_t nLevel = m_Preferences.Get(kPreferTextSize); nLevel > 0; --nLevel) {
        const float fScale = kTextScales[nLevel];
        if (kLaidOutWidth * fScale <= static_cast<float>(m_nBackBufferWidth) &&
            kLaidOutHeight * fScale <= static_cast<float>(m_nBackBufferHeight)) {
            return fScale;
        }
    }
    return 1.0f;
}

// The normal font, and the larger ones the chosen text size may draw with (the window's size, not
// known before the window opens, decides which).
std::vector<FontDescription> GameApp::FontsToReadAhead() const
{
    std::vector<FontDescription> aFonts{OverlayFont()};
    for (int32_t nLevel = m_Preferences.Get(kPreferTextSize); nLevel > 0; --nLevel) {
        aFonts.push_back(OverlayFont(kTextScales[nLevel]));
    }
    return aFonts;
}

// The font of the scale, made when first needed; the normal one (and the scale 1) when it cannot be.
TextFont* GameApp::OverlayFontFor(float* pScale)
{
    const size_t nLarger = *pScale >= 2.0f ? 1 : 0;
    if (*pScale == 1.0f) {
        return m_pFont.get();
    }
    if (!m_apLargerFonts[nLarger] && !m_abLargerFontFailed[nLarger] && m_pDevice != nullptr) {
        if (Failed(m_pDevice->CreateTextFont(OverlayFont(*pScale), &m_apLargerFonts[nLarger]))) {
            m_apLargerFonts[nLarger].reset();
            m_abLargerFontFailed[nLarger] = true;  // tried once a device: the normal size goes on
        }
    }
    if (!m_apLargerFonts[nLarger]) {
        *pScale = 1.0f;
        return m_pFont.get();
    }
    return m_apLargerFonts[nLarger].get();
}

void GameApp::DrawSummary(OverlayCanvas& canvas)
{
    constexpr int32_t kLeft = 220;
    constexpr int32_t kTop = 120;  // well under the result's line
    constexpr int32_t kWidth = 400;
    constexpr int32_t kMargin = 10;
    if (m_asSummary.empty() || !m_Flights.AllFinished()) {
        return;
    }
    const int32_t nLines = static_cast<int32_t>(m_asSummary.size());
    canvas.Panel(TextRect{kLeft - kMargin, kTop - kMargin, kLeft + kWidth + kMargin,
                          kTop + overlay::kLineHeight * nLines + kMargin});
    for (int32_t i = 0; i < nLines; ++i) {
        canvas.Text(m_asSummary[static_cast<size_t>(i)].c_str(), kLeft, kTop + overlay::kLineHeight * i,
                    i == 0 || i + 1 == nLines ? overlay::kOrange : kSummaryColour);
    }
}
