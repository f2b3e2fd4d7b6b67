/*
 * Plain component arithmetic on three floats; the lengths and Normalize build on LengthSquared,
 * which needs no square root.
 */
#include "core/Vector3.h"

#include <cmath>

Vector3 operator+(const Vector3& a, const Vector3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vector3 operator-(const Vector3& a, const Vector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector3 operator*(const Vector3& a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}
Vector3& operator+=(Vector3& a, const Vector3& b)
{
    a = a + b;
    return a;
}
// Exact comparison without tolerance: results that differ by rounding are unequal.
bool operator==(const Vector3& a, const Vector3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

float LengthSquared(const Vector3& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}
float Length(const Vector3& v)
{
    return std::sqrt(LengthSquared(v));
}
float Dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The order of the operands sets the sign: (1,0,0) with (0,1,0) gives (0,0,1), swapped (0,0,-1).
Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector3 Normalize(const Vector3& v)
{
    const float fSquared = LengthSquared(v);
    if (std::fabs(fSquared - 1.0f) <= 1.1920929e-07f) {
        return v;
    }
    // Catches the zero vector before the division below.
    if (fSquared <= 1.1754944e-38f) {
        return {};
    }
    // For (3,0,4) the square is 25 and the length 5, giving (0.6,0,0.8).
    const float fLength = std::sqrt(fSquared);
    return {v.x / fLength, v.y / fLength, v.z / fLength};
}
