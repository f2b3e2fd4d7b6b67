#include "view/PutDownRows.h"

#include <cmath>
#include <numbers>

#include "core/TableGeometry.h"

namespace {
constexpr float kFaceUp = -1.5707964f;  // -pi/2: the face looks up, its top away from the player
constexpr double kHalfThickness = 0.25;
constexpr double kHalfLength = 2.5;  // a piece's half height, which lies along the row's depth
constexpr double kPitch = 3.1;       // between neighbours side by side; a piece is 2.8 wide
constexpr double kRowPitch = 5.6;    // between rows one behind the other; a piece is 5 long
// A computer's first row clears its board's foot (-46.4); the third row ends at -29.3, beyond the
// stock's ends (25.9) and the half length of a row (26.2), so the four players' rows never meet.
constexpr double kComputerFirstRow = -43.0;
// The human's first row starts where the full stock stops hiding the felt from the start camera.
constexpr double kHumanFirstRow = 19.0;
// The latest put-down is tipped up by this much towards the human, and hovers this high over the
// felt at its lowest corner.
constexpr double kLatestTilt = 0.7;
constexpr double kLatestHover = 0.4;

float TurnAngle(int32_t nPlayer)
{
    return static_cast<float>(nPlayer * std::numbers::pi / 2.0);
}

// The computers at the sides: their rows run towards the human, so the pieces, turned to the human,
// stand a length apart along a row and a width apart between rows.
bool IsSideways(int32_t nPlayer)
{
    return nPlayer % 2 == 1;
}
}  // namespace

int32_t PutDownsPerRow(int32_t nPlayer)
{
    return IsSideways(nPlayer) ? 10 : 17;
}

PiecePose PutDownSlot(int32_t nPlayer, int32_t nIndex)
{
    const int32_t nPerRow = PutDownsPerRow(nPlayer);
    const int32_t nRow = nIndex / nPerRow;
    const int32_t nColumn = nIndex % nPerRow;
    const double dAlong = IsSideways(nPlayer) ? kRowPitch : kPitch;
    const double dAcross = IsSideways(nPlayer) ? kPitch : kRowPitch;
    const double dRowZ = nPlayer == 0 ? kHumanFirstRow + dAcross * nRow : kComputerFirstRow + dAcross * nRow;
    PiecePose pose;
    pose.vPosition = {static_cast<float>((nColumn - (nPerRow - 1) / 2.0) * dAlong),
                      static_cast<float>(TableGeometry::kFeltTop + kHalfThickness),
                      static_cast<float>(dRowZ)};
    pose.fAngleX = kFaceUp;
    pose.fAngleY = TurnAngle(nPlayer);
    pose.fSpin = -pose.fAngleY;
    return pose;
}

PiecePose LatestPutDownSlot(int32_t nPlayer, int32_t nIndex)
{
    PiecePose pose = PutDownSlot(nPlayer, nIndex);
    // Tipped about its centre, the near edge dips by this much below the centre.
    const double dDip = kHalfLength * std::sin(kLatestTilt) + kHalfThickness * std::cos(kLatestTilt);
    pose.vPosition.y = static_cast<float>(TableGeometry::kFeltTop + dDip + kLatestHover);
    pose.fAngleX = static_cast<float>(kFaceUp - kLatestTilt);  // its top up, towards -z: the human
    return pose;
}
