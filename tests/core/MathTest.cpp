// The vector and matrix helpers against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/Matrix4.h"
#include "core/Vector3.h"

namespace {

TEST(Vector3Test, NormalizeLeavesNearUnitVectorsAndZeroesTinyOnes)
{
    // Squares decide the tiny cases: 2e-19 squared is 4e-38, above the smallest normal float of
    // about 1.18e-38, while 1e-19 squared is 1e-38, below it, so that vector becomes zero.
    const struct {
        const char* szName;
        Vector3 v;
        Vector3 expected;
    } cases[] = {
        {"unit", {0, 1, 0}, {0, 1, 0}},
        // 0.99999994^2 = 1 - 1.19e-7: within the tolerance, so not rescaled to exactly 1.
        {"within tolerance below 1", {0.99999994f, 0, 0}, {0.99999994f, 0, 0}},
        // 1.0000001^2 = 1 + 2.4e-7: outside it, rescaled.
        {"outside tolerance above 1", {1.0000001f, 0, 0}, {1, 0, 0}},
        {"ordinary", {3, 0, 4}, {0.6f, 0, 0.8f}},
        {"tiny but above the smallest normal square", {2e-19f, 0, 0}, {1, 0, 0}},
        {"square below the smallest normal float", {1e-19f, 0, 0}, {0, 0, 0}},
        {"zero", {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const Vector3 r = Normalize(c.v);
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.szName;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.szName;
        EXPECT_FLOAT_EQ(r.z, c.expected.z) << c.szName;
    }
    // EXPECT_FLOAT_EQ accepts a difference of 4 ULPs and this value is one ULP below 1, so only an
    // exact comparison shows that it was not rescaled.
    EXPECT_EQ(Normalize({0.99999994f, 0, 0}).x, 0.99999994f);  // bit for bit
}

TEST(Matrix4Test, LookAtFromPlusXSeesPlusZOnTheRight)
{
    const Matrix4 m = Matrix4::LookAtLH({10, 0, 0}, {0, 0, 0}, {0, 1, 0});
    // The camera's right (0,0,1), up (0,1,0) and forward (-1,0,0) fill the first three columns;
    // the last row is minus the eye's dot product with each, so 10 for forward.
    const float expected[4][4] = {{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 10, 1}};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_NEAR(m.m[i][j], expected[i][j], 1e-6f) << i << "," << j;
        }
    }
    const Vector3 p = TransformPoint({0, 0, 1}, m);
    EXPECT_NEAR(p.x, 1.0f, 1e-6f);
    EXPECT_NEAR(p.z, 10.0f, 1e-6f);
}

TEST(Matrix4Test, PerspectiveMapsNearToZeroAndFarToOne)
{
    const Matrix4 m = Matrix4::PerspectiveFovLH(std::numbers::pi_v<float> / 4, 4.0f / 3.0f, 1.0f, 100.0f);
    EXPECT_NEAR(m.m[1][1], 2.4142136f, 1e-6f);  // cot(pi/8)
    EXPECT_NEAR(m.m[0][0], 1.8106602f, 1e-6f);  // cot(pi/8) / aspect
    EXPECT_NEAR(m.m[2][2], 100.0f / 99.0f, 1e-6f);
    // This 1, with the 0 in m[3][3], makes w the view depth, which TransformPoint has to divide
    // by.
    EXPECT_EQ(m.m[2][3], 1.0f);
    EXPECT_NEAR(m.m[3][2], -100.0f / 99.0f, 1e-6f);
    EXPECT_EQ(m.m[3][3], 0.0f);
    EXPECT_NEAR(TransformPoint({0, 0, 1}, m).z, 0.0f, 1e-6f);
    // Before the divide z is (100 * 100 - 100) / 99 = 100, and w is 100 too.
    EXPECT_NEAR(TransformPoint({0, 0, 100}, m).z, 1.0f, 1e-6f);
    // The top edge of the view at depth 10 lands on y = 1.
    EXPECT_NEAR(TransformPoint({0, 10 * std::tan(std::numbers::pi_v<float> / 8), 10}, m).y, 1.0f, 1e-5f);
}

TEST(Matrix4Test, ProductAppliesTheLeftFactorFirst)
{
    // Points are row vectors. Starting at the origin tells the orders apart: turning first would
    // leave it in place and end at (1,0,0).
    const Matrix4 m = Matrix4::Translation(1, 0, 0) * Matrix4::RotationY(std::numbers::pi_v<float> / 2);
    const Vector3 p = TransformPoint({0, 0, 0}, m);  // moved to (1,0,0), then turned to (0,0,-1)
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.z, -1.0f, 1e-6f);
}

}  // namespace
