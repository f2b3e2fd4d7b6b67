#include "app/GameApp.h"

#include "app/OverlayStyle.h"
#include "core/Clock.h"

Status GameApp::DrawOverlay()
{
    if (!m_pFont) {
        return S_OK;
    }
    m_pFont->Begin();
    OverlayCanvas canvas(*m_pFont, m_nBackBufferWidth);
    if (m_bLoading) {
        canvas.Text("Loading ... Please Wait!", 300, 20, overlay::kRed);
    }
    const int32_t nWinner = m_nWinner.Load();
    if (nWinner == 0) {
        canvas.Text("Congratulation! You Win!", 300, 20, overlay::kRed);
    } else if (nWinner > 0) {
        canvas.Text("Sorry! You Lost!", 300, 20, overlay::kRed);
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
    m_pFont->End();
    return S_OK;
}
