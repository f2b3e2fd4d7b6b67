/*
 * Checks the camera's arithmetic on the table's own numbers: an eye 110 units from the look-at
 * point at the same height, then pitched, yawed, dollied and moved. The eye, its offset, the
 * direction and the distance are separate values that do not all follow each other, so the tests
 * pin down which call changes which. The last test multiplies view and projection to see where
 * points land on the screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/BitCast.h"
#include "view/Camera.h"

namespace {
const Vector3 kStartEye{0.0f, 101.0f, -110.0f};
const Vector3 kCentre{0.0f, 101.0f, 0.0f};

void ExpectNear(const Vector3& a, const Vector3& b, float fTolerance)
{
    EXPECT_NEAR(a.x, b.x, fTolerance);
    EXPECT_NEAR(a.y, b.y, fTolerance);
    EXPECT_NEAR(a.z, b.z, fTolerance);
}
}  // namespace

TEST(Camera, DefaultAndProjectionConstants)
{
    const Camera camera;
    EXPECT_EQ(camera.GetEye(), (Vector3{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(camera.GetLookAt(), (Vector3{}));
    EXPECT_EQ(camera.m_vDirection, (Vector3{0.0f, -1.0f, 0.0f}));
    EXPECT_EQ(camera.m_vEyeOffset, (Vector3{0.0f, 1.0f, 0.0f}));
    // Compared bit by bit: the value lies three float steps below the nearest float to 4/3, which
    // a tolerance would hide.
    EXPECT_EQ(BitCast<uint32_t>(camera.GetAspect()), 0x3FAAAAA8u);
    EXPECT_EQ(camera.GetFov(), 0.7853982f);
    EXPECT_EQ(camera.GetNear(), 1.0f);
    EXPECT_EQ(camera.GetFar(), 3000.0f);
}

TEST(Camera, InitThenPitchGivesTheStartPose)
{
    Camera camera(kStartEye, kCentre);
    EXPECT_EQ(camera.m_vEyeOffset, (Vector3{0.0f, 0.0f, -110.0f}));
    EXPECT_EQ(camera.m_vDirection, (Vector3{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(camera.m_vInitialDirection, camera.m_vDirection);
    EXPECT_EQ(camera.GetDistance(), 110.0f);

    camera.RotateEyeX(0.0f);
    EXPECT_EQ(camera.GetEye(), kStartEye);
    camera.RotateEyeY(0.0f);
    EXPECT_EQ(camera.GetEye(), kStartEye);

    camera.RotateEyeX(-0.25f);
    // Height 101 + 110 * sin 0.25 = 128.214 and depth -110 * cos 0.25 = -106.58; a negative pitch
    // raises the eye.
    ExpectNear(camera.GetEye(), {0.0f, 128.214f, -106.58f}, 0.001f);
    EXPECT_EQ(camera.m_fLastPitch, -0.25f);
    camera.UpdateDistance();
    EXPECT_NEAR(camera.GetDistance(), 110.0f, 1e-4f);
    // The direction follows the eye; the eye offset and the initial direction do not.
    ExpectNear(camera.m_vDirection, Normalize(kCentre - camera.GetEye()), 1e-6f);
    EXPECT_EQ(camera.m_vEyeOffset, (Vector3{0.0f, 0.0f, -110.0f}));
}

TEST(Camera, RotationsAreAbsoluteAndKeepTheOtherAxis)
{
    Camera camera(kStartEye, kCentre);
    camera.RotateEyeY(0.3f);
    const Vector3 vOnce = camera.GetEye();
    // The same angle again must change nothing: it is a position, not a step added to the last
    // one.
    camera.RotateEyeY(0.3f);
    EXPECT_EQ(camera.GetEye(), vOnce);
    EXPECT_EQ(vOnce.y, 101.0f);  // height kept
    EXPECT_NEAR(Length(vOnce - kCentre), 110.0f, 1e-3f);
    EXPECT_EQ(camera.m_fLastYaw, 0.3f);

    // The yaw has already moved the eye about 110 * sin 0.3 = 32.5 units sideways. The pitch keeps
    // that and still lifts the eye the full 110, as sin 1.57 is almost 1.
    camera.RotateEyeX(-1.57f);              // almost straight above, still a defined view
    EXPECT_EQ(camera.GetEye().x, vOnce.x);  // sideways offset kept
    EXPECT_NEAR(camera.GetEye().y - kCentre.y, 110.0f, 1e-3f);
    const Matrix4 view = camera.ViewMatrix();
    for (const auto& row : view.m) {
        for (float f : row) {
            EXPECT_TRUE(std::isfinite(f));
        }
    }
}

TEST(Camera, DollyMovesEyeAndOffsetButNotTheDistanceUntilUpdated)
{
    Camera camera(kStartEye, kCentre);
    // Towards the look-at point: -110 + 70 = -40. The stored distance stays at 110 until
    // UpdateDistance measures it again.
    camera.Dolly(70.0f);
    EXPECT_EQ(camera.GetEye(), (Vector3{0.0f, 101.0f, -40.0f}));
    EXPECT_EQ(camera.m_vEyeOffset, (Vector3{0.0f, 0.0f, -40.0f}));
    EXPECT_EQ(camera.GetDistance(), 110.0f);
    camera.UpdateDistance();
    EXPECT_EQ(camera.GetDistance(), 40.0f);

    // Unlike Dolly, this shifts the eye alone, so the offset keeps its -40.
    camera.MoveEye({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(camera.GetEye(), (Vector3{1.0f, 103.0f, -37.0f}));
    EXPECT_EQ(camera.m_vEyeOffset, (Vector3{0.0f, 0.0f, -40.0f}));
}

TEST(Camera, EyeOnTheLookAtPointGivesZeroDirections)
{
    // With no length to divide by, the directions must come out as zero; a NaN would fail these
    // comparisons, as it equals nothing.
    const Camera camera(kCentre, kCentre);
    EXPECT_EQ(camera.m_vDirection, (Vector3{}));
    EXPECT_EQ(camera.m_vInitialDirection, (Vector3{}));
    EXPECT_EQ(camera.GetDistance(), 0.0f);
}

TEST(Camera, ViewAndProjectionPutTheLookAtPointInTheMiddle)
{
    Camera camera(kStartEye, kCentre);
    camera.RotateEyeX(-0.25f);
    // Points are row vectors, so the view comes first in the product.
    const Matrix4 both = camera.ViewMatrix() * camera.ProjectionMatrix();
    const Vector3 vCentre = TransformPoint(kCentre, both);
    EXPECT_NEAR(vCentre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(vCentre.y, 0.0f, 1e-5f);
    // Depth runs from 0 at the near plane to 1 at the far one. At 110 units it is 3000 / 2999 * (1
    // - 1 / 110), about 0.991.
    EXPECT_GT(vCentre.z, 0.0f);
    EXPECT_LT(vCentre.z, 1.0f);
    // Left-handed: a point to the right of the table's centre (+x) is on the right of the screen.
    EXPECT_GT(TransformPoint({10.0f, 101.0f, 0.0f}, both).x, 0.0f);

    const Matrix4 projection = camera.ProjectionMatrix();
    // 1 / tan(fov / 2) for 45 degrees; the horizontal scale is this divided by the aspect.
    EXPECT_FLOAT_EQ(projection.m[1][1], 2.4142137f);
    EXPECT_FLOAT_EQ(projection.m[0][0], 2.4142137f / camera.GetAspect());
    EXPECT_EQ(projection.m[2][3], 1.0f);
    EXPECT_FLOAT_EQ(projection.m[3][2], -3000.0f / 2999.0f);
}
