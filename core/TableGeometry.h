#pragma once
// Where things stand on the table, in world units (y up, left-handed, the human's side towards
// -z): the one home of the measures that the tools build the meshes around and that the game
// places the pieces, the boards, the rows and the camera by.
namespace TableGeometry {

// The felt's upper face: what lies on the table lies on it, and the camera's start pose looks
// along it.
inline constexpr double kFeltTop = 101.0;

// A board's 40 slots stand in two rows of 20, row 0 the lower, slot = row * 20 + column. The
// centre of a piece standing in a slot of the human's board (the other boards are turned about
// the table's centre):
inline constexpr int kSlotsPerRow = 20;
constexpr double SlotCentreX(int nColumn)
{
    return 3.0 * nColumn + 1.5 - 30.0;
}
constexpr double SlotCentreY(int nRow)
{
    return 5.0 * nRow + 2.5 + 102.0 + 0.8 * nRow;
}
constexpr double SlotCentreZ(int nRow)
{
    return 1.6 * nRow - 51.0;
}

// The stock's stacks stand side by side along x over the table's centre line (z 0), stack 0 on the
// human's left; layer 0 is a stack's top.
constexpr double StackX(int nStack)
{
    return -24.5 + 3.5 * nStack;
}
constexpr double StackLayerY(int nLayer)
{
    return 104.25 - 0.5 * nLayer;
}

// The game stands a board's model this much lower than its mesh file places it.
inline constexpr double kBoardDrop = 0.5;

}  // namespace TableGeometry
