/*
 * Builds view, projection and simple motion matrices, multiplies them and applies them to points.
 * Because points are rows, a * b applies a first and b second. Each builder starts from a zeroed
 * or identity matrix and fills in only the entries that differ.
 */
#include "core/Matrix4.h"

#include <cmath>

Matrix4 Matrix4::Identity()
{
    Matrix4 r;
    for (int i = 0; i < 4; ++i) {
        r.m[i][i] = 1.0f;
    }
    return r;
}

Matrix4 Matrix4::Translation(float x, float y, float z)
{
    Matrix4 r = Identity();
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

// Sines and cosines are taken in double precision of the float angle.
Matrix4 Matrix4::RotationX(float fAngle)
{
    const float c = static_cast<float>(std::cos(static_cast<double>(fAngle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(fAngle)));
    Matrix4 r = Identity();
    // A quarter turn (c = 0, s = 1) takes (0, 1, 0) to (0, 0, 1).
    r.m[1][1] = c;
    r.m[1][2] = s;
    r.m[2][1] = -s;
    r.m[2][2] = c;
    return r;
}

Matrix4 Matrix4::RotationY(float fAngle)
{
    const float c = static_cast<float>(std::cos(static_cast<double>(fAngle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(fAngle)));
    Matrix4 r = Identity();
    // A quarter turn takes (0, 0, 1) to (1, 0, 0).
    r.m[0][0] = c;
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    return r;
}

Matrix4 Matrix4::LookAtLH(const Vector3& vEye, const Vector3& vAt, const Vector3& vUp)
{
    // The view axes. vAt must differ from vEye and vUp must not be parallel to the line between
    // them, or there is no direction to normalize. y needs no Normalize, since z and x are
    // perpendicular unit vectors.
    const Vector3 z = Normalize(vAt - vEye);
    const Vector3 x = Normalize(Cross(vUp, z));
    const Vector3 y = Cross(z, x);
    Matrix4 r;
    r.m[0][0] = x.x;
    r.m[0][1] = y.x;
    r.m[0][2] = z.x;
    r.m[1][0] = x.y;
    r.m[1][1] = y.y;
    r.m[1][2] = z.y;
    r.m[2][0] = x.z;
    r.m[2][1] = y.z;
    r.m[2][2] = z.z;
    // Moves the eye to the origin: an eye at (0, 0, -5) looking at the origin gets 5 in m[3][2],
    // so the origin lands at depth 5.
    r.m[3][0] = -Dot(x, vEye);
    r.m[3][1] = -Dot(y, vEye);
    r.m[3][2] = -Dot(z, vEye);
    r.m[3][3] = 1.0f;
    return r;
}

Matrix4 Matrix4::PerspectiveFovLH(float fFovY, float fAspect, float fNear, float fFar)
{
    const double dHalf = static_cast<double>(fFovY) / 2.0;
    // The cotangent of half the angle: a 90 degree field of view gives 1.
    const float k = static_cast<float>(std::cos(dHalf) / std::sin(dHalf));
    Matrix4 r;
    r.m[0][0] = k / fAspect;
    r.m[1][1] = k;
    // Maps fNear to depth 0 and fFar to 1 after the division by w. With 1 and 101 the terms are
    // 1.01 and -1.01, so z = 101 gives 101 / 101.
    r.m[2][2] = fFar / (fFar - fNear);
    r.m[2][3] = 1.0f;
    r.m[3][2] = -fNear * fFar / (fFar - fNear);
    return r;
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b)
{
    Matrix4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float fSum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                fSum += a.m[i][k] * b.m[k][j];
            }
            r.m[i][j] = fSum;
        }
    }
    return r;
}

bool operator==(const Matrix4& a, const Matrix4& b)
{
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Exact comparison without a tolerance; a NaN entry makes a matrix unequal even to
            // itself.
            if (a.m[i][j] != b.m[i][j]) {
                return false;
            }
        }
    }
    return true;
}

Vector3 TransformPoint(const Vector3& p, const Matrix4& m)
{
    float r[4];
    for (int j = 0; j < 4; ++j) {
        r[j] = p.x * m.m[0][j] + p.y * m.m[1][j] + p.z * m.m[2][j] + m.m[3][j];
    }
    // w is 1 for rotations and translations, so no division is needed; at w = 0 the undivided
    // values are returned.
    if (r[3] != 0.0f && r[3] != 1.0f) {
        return {r[0] / r[3], r[1] / r[3], r[2] / r[3]};
    }
    return {r[0], r[1], r[2]};
}
