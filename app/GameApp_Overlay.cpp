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
    // How the game is won, and the keys the lines above leave out.
    {30, 320, "To win, all 14 pieces on your board stand in groups of three"},
    {30, 340, "or more: runs of one colour in a row (13 may be followed by 1)"},
    {30, 360, "and sets of equal values. Jokers fill in for any piece."},
    {30, 380, "At least one group must be a run; an empty slot ends a group."},
    {30, 400, "The starting player holds 15 pieces and puts one down first."},
    {30, 430, "More Keys:"},
    {30, 450, "Esc - Menu, or close this page.   F5 - New game.   H - A hint.   W - Lay out the hinted win."},
    {30, 470, "F2 - Display settings.   Alt+Enter - Full screen or window."},
    {30, 490, "Left/Right in the menu - Players, Pace, Sound, Status and Computers."},
};

// Under every help line, inside an 800 x 580 client area, below the result's line.
constexpr int32_t kHelpPanelLeft = 15;
constexpr int32_t kHelpPanelTop = 36;
constexpr int32_t kHelpPanelRight = 785;
constexpr int32_t kHelpPanelBottom = 520;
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
    if (m_StatisticsPage.m_bShown) {
        DrawStatisticsPage();
    }
    if (m_bMenu) {
        m_pFont->FillRect(Menu::PanelRect(), overlay::kPagePanel);
        m_Menu.Draw([this](const char* szText, int32_t nLeft, int32_t nTop, uint32_t nColour) {
            DrawText(szText, nLeft, nTop, nColour);
        });
    }
    if (!m_bHelp && !m_StatisticsPage.m_bShown && m_Preferences.Get(kPreferStatus) == 1) {
        DrawStatusLine();
    }
    m_DisplayPage.Draw(*m_pFont, m_nBackBufferWidth - overlay::kRightMargin);
    if (m_bAbandonQuestion) {
        DrawAbandonQuestion();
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
    m_pFont->FillRect(TextRect{kHelpPanelLeft, kHelpPanelTop, kHelpPanelRight, kHelpPanelBottom},
                      overlay::kPagePanel);
    for (const OverlayLine& line : kHelpLines) {
        DrawText(line.szText, line.nLeft, line.nTop, kOrange);
    }
}
