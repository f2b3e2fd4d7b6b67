#include <cstdio>

#include "app/GameApp.h"

namespace {
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kOrange = 0xFFFF9600;
constexpr int32_t kLineHeight = 20;
constexpr int32_t kRightMargin = 20;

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
        DrawMenu();
    }
    m_DisplayPage.Draw(*m_pFont, m_nBackBufferWidth - kRightMargin);
    m_pFont->End();
    return S_OK;
}

// One line from (nLeft, nTop), clipped 20 pixels short of the back buffer's right edge.
void GameApp::DrawText(const char* szText, int32_t nLeft, int32_t nTop, uint32_t nColour)
{
    const TextRect rect{nLeft, nTop, m_nBackBufferWidth - kRightMargin, nTop + kLineHeight};
    m_pFont->DrawText(szText, rect, nColour);
}

void GameApp::DrawHelp()
{
    for (const OverlayLine& line : kHelpLines) {
        DrawText(line.szText, line.nLeft, line.nTop, kOrange);
    }
}

void GameApp::DrawMenu()
{
    char szPlayers[32];
    std::snprintf(szPlayers, sizeof(szPlayers), "Players < %d >", m_nMenuPlayers);
    const char* aszItems[4] = {"New Game", szPlayers, "Help", "Exit"};
    for (int32_t i = 0; i < 4; ++i) {
        DrawText(aszItems[i], 360, 200 + 20 * i, i == m_nMenuItem ? kGreen : kRed);
    }
}
