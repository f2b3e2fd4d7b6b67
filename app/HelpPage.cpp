/*
 * Draws a fixed table of text lines over one panel. Each line carries its own place, so the page
 * has no layout step and no state; the canvas turns the places into pixels for the text size in
 * use.
 */
#include "app/HelpPage.h"

#include <cstdint>

#include "app/OverlayCanvas.h"

namespace {
// Left and top are canvas places at the normal text size, not pixels.
struct HelpLine {
    int32_t nLeft;
    int32_t nTop;
    const char* szText;
};

// Each entry is drawn as one line with no wrapping, so a long text is clipped at the right. Tops
// are at least 20 apart, the height of a line; the wider steps of 30 and 40 set the headings and
// blocks apart. The last line starts at 510 and ends at 530, just inside the panel's bottom of
// 535, which does not follow the table when lines are added.
constexpr HelpLine kHelpLines[] = {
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
    {30, 510, "Arrows - Move the hand.   Space - Lift, place or swap.   I, P - Sort.   Rules: in the menu."},
};

// Under every help line, inside an 800 x 580 client area, below the result's line (20 to 40).
constexpr TextRect kPanel{15, 40, 785, 535};
}  // namespace

void HelpPage::Draw(OverlayCanvas& canvas) const
{
    // The panel goes first, so that the lines lie over it.
    canvas.Panel(kPanel);
    for (const HelpLine& line : kHelpLines) {
        canvas.Text(line.szText, line.nLeft, line.nTop, overlay::kOrange);
    }
}
