#include "view/PutDownRows.h"

#include <cmath>
#include <numbers>

#include "core/TableGeometry.h"

namespace {
constexpr float kFaceUp = -1.5707964f;  // -pi/2: the face looks up, its top away from the player
constexpr double kHalfThickness = 0.25;
constexpr double kHalfLength = 2.5;  // a piece's half height, which lies along the row's depth
constexpr double kPitch = 3.1;       // along a row; a piece is 2.8 wide
constexpr double kRowPitch = 5.6;    // between rows; a piece is 5 long
// A computer's first row clears its board's foot (-46.4); the third row ends at -29.3, beyond the
// stock's ends (25.9) and the half length of a row (26.2), so the four players' rows never meet.
constexpr double kComputerFirstRow = -43.0;
// The human's first row starts where the full stock stops hiding the felt from the start camera.
constexpr double kHumanFirstRow = 19.0;
// The latest put-down is tipped up by this much to face the middle of the table, where the other
// players see it, and hovers this high over the felt at its lowest corner.
constexpr double kLatestTilt = 0.7;
constexpr double kLatestHover = 0.4;

float TurnAngle(int32_t nPlayer)
{
    return static_cast<float>(nPlayer * std::numbers::pi / 2.0);
}
}  // namespace

PiecePose PutDownSlot(int32_t nPlayer, int32_t nIndex)
{
    const int32_t nRow = nIndex / kPutDownsPerRow;
    const int32_t nColumn = nIndex % kPutDownsPerRow;
    const double dRowZ =
        nPlayer == 0 ? kHumanFirstRow + kRowPitch * nRow : kComputerFirstRow + kRowPitch * nRow;
    PiecePose pose;
    pose.vPosition = {static_cast<float>((nColumn - (kPutDownsPerRow - 1) / 2.0) * kPitch),
                      static_cast<float>(TableGeometry::kFeltTop + kHalfThickness),
                      static_cast<float>(dRowZ)};
    pose.fAngleX = kFaceUp;
    pose.fAngleY = TurnAngle(nPlayer);
    return pose;
}

PiecePose LatestPutDownSlot(int32_t nPlayer, int32_t nIndex)
{
    PiecePose pose = PutDownSlot(nPlayer, nIndex);
    // Tipped about its centre, the near edge dips by this much below the centre.
    const double dDip = kHalfLength * std::sin(kLatestTilt) + kHalfThickness * std::cos(kLatestTilt);
    pose.vPosition.y = static_cast<float>(TableGeometry::kFeltTop + dDip + kLatestHover);
    // The middle lies towards +z of a computer's frame and towards -z of the human's rows.
    pose.fAngleX = static_cast<float>(nPlayer == 0 ? kFaceUp - kLatestTilt : kFaceUp + kLatestTilt);
    return pose;
}
