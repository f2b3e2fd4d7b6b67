#include "app/GameApp.h"
#include "app/OverlayStyle.h"

namespace {
using overlay::kOrange;
using overlay::kRed;

struct OverlayLine {
    int32_t nLeft;
    int32_t nTop;
    const char* szText;
};

constexpr OverlayLine kHelpLines[] = {
    {100, 40, "Dorim v.1."},
    {30, 80, "Keys Controls:"},
    {30, 110, "T - Take a piece from the table if you have 14 pieces."},
    {30, 130, "R - Put down a piece if you have 15 pieces."},
    {30, 150, "O - Order your pieces."},
    {30, 170, "C - Move the camera (Hold C and move the mouse)."},
    {30, 190, "M - Position the camera on your board."},
    {30, 230, "Mouse Controls:"},
    {30, 260, "Left Button - Get a piece from your board in the hand."},
    {30, 280, "Right Button - Put the piece from the hand on your board."},
};
}  // namespace

Status GameApp::DrawOverlay()
{
    if (!m_pFont) {
        return S_OK;
    }
    m_pFont->Begin();
    if (m_bLoading) {
        DrawText("Loading ... Please Wait!", 300, 20, kRed);
    }
    const int32_t nWinner = m_nWinner.Load();
    if (nWinner == 0) {
        DrawText("Congratulation! You Win!", 300, 20, kRed);
    } else if (nWinner > 0) {
        DrawText("Sorry! You Lost!", 300, 20, kRed);
    }
    if (m_bHelp) {
        DrawHelp();
    }
    if (m_bMenu) {
        m_Menu.Draw([this](const char* szText, int32_t nLeft, int32_t nTop, uint32_t nColour) {
            DrawText(szText, nLeft, nTop, nColour);
        });
    }
    if (!m_bHelp && m_Preferences.Get(kPreferStatus) == 1) {
        DrawStatusLine();
    }
    m_pFont->End();
    return S_OK;
}

// One line from (nLeft, nTop), clipped 20 pixels short of the back buffer's right edge.
void GameApp::DrawText(const char* szText, int32_t nLeft, int32_t nTop, uint32_t nColour)
{
    const TextRect rect{nLeft, nTop, m_nBackBufferWidth - overlay::kRightMargin, nTop + overlay::kLineHeight};
    m_pFont->DrawText(szText, rect, nColour);
}

void GameApp::DrawHelp()
{
    for (const OverlayLine& line : kHelpLines) {
        DrawText(line.szText, line.nLeft, line.nTop, kOrange);
    }
}
