/*
 * Draws the rules page from a table of text lines, each with its own place, over one panel. Draw
 * decides nothing but the colour, so wording and layout are changed in the table. The example
 * boards are also given as slot strings, which Draw does not use.
 */
#include "app/RulesPage.h"

#include <cstdint>

#include "app/OverlayCanvas.h"

namespace {
struct RulesLine {
    int32_t nLeft;
    int32_t nTop;
    const char* szText;
};

constexpr uint32_t kExampleColour = 0xFFFFE040;

// Tops step by 20 within a paragraph and 30 between paragraphs, so a line put in the middle moves
// all those below it.
constexpr RulesLine kRulesLines[] = {
    {100, 40, "Rules of Dorim"},
    {30, 70, "A turn: T takes the next piece of the stock (your 14 become 15), then R puts"},
    {30, 90, "one down. T takes only from the stock: a piece put down is gone for everyone."},
    {30, 110, "You always start, with 15. The face-up piece beside the stock only shows where"},
    {30, 130, "the deal began. When the stock runs out before anyone wins, nobody wins."},
    {30, 160, "A win: after your put-down, your 14 are read slot by slot, left to right, the"},
    {30, 180, "upper row after the lower. Pieces side by side form a group; an empty slot ends"},
    {30, 200, "it. Every group must read as runs and sets, and one at least must be a run. So"},
    {30, 220, "the layout decides: O groups your pieces but may not lay a win out; W does."},
    {30, 250, "Run: one colour, each value one up (12, 13, 1 is a run too)."},
    {30, 270, "Set: three or more of one value. Colours are not compared: amber 8, blue 8,"},
    {30, 290, "blue 8 is a set. A joker fills one gap in a run or ends it, and matches"},
    {30, 310, "anything in a set: black 1, joker, black 8 is accepted."},
    {30, 340, "Wins:"},
    {60, 360, "red 1 2 3 _ amber 5 6 7 _ red 9 10 11 12 13 _ black 4 5 6"},
    {30, 390, "Does not win (no gap after the red 3: the test reads red 1 to amber 6 as one"},
    {30, 410, "run and leaves the amber 7 alone):"},
    {60, 430, "red 1 2 3 amber 5 6 7 _ red 9 10 11 12 13 _ black 4 5 6"},
    {30, 460, "Keys: arrows move the hand a slot, Space lifts, places or swaps a piece,"},
    {30, 480, "right button on a full slot swaps, I sorts by colour, P by value."},
};

// The help page's panel.
constexpr TextRect kPanel{15, 40, 785, 520};
}  // namespace

// Groups of 3, 3, 5 and 3 make the 14 pieces. kRulesLines words the same board by hand, so change
// both together.
const char* RulesPage::WinningExample()
{
    return "R1 R2 R3 _ Y5 Y6 Y7 _ R9 R10 R11 R12 R13 _ B4 B5 B6";
}

// Lacks only the empty slot after R3, so R1 to Y7 becomes one group of six.
const char* RulesPage::LookAlikeExample()
{
    return "R1 R2 R3 Y5 Y6 Y7 _ R9 R10 R11 R12 R13 _ B4 B5 B6";
}

void RulesPage::Draw(OverlayCanvas& canvas) const
{
    canvas.Panel(kPanel);
    for (const RulesLine& line : kRulesLines) {
        // The left edge doubles as the mark of an example board, so ordinary text must not start
        // at 60.
        canvas.Text(line.szText, line.nLeft, line.nTop, line.nLeft == 60 ? kExampleColour : overlay::kOrange);
    }
}
