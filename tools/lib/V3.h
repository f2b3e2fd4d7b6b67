#pragma once
// Double-precision 3-vector for building meshes; the files store floats. Not the game's Vector3:
// the tools compose frames and decide polygon orientation and ear clipping in doubles, where a
// float could flip a near-degenerate test, and they need operators (unary minus, scalar first,
// a zero-safe Unit) the game's float vector with its own normalising rule has no use for.
#include <cmath>

struct V3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline V3 operator+(const V3& a, const V3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline V3 operator-(const V3& a, const V3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline V3 operator-(const V3& a)
{
    return {-a.x, -a.y, -a.z};
}
inline V3 operator*(const V3& a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}
inline V3 operator*(double s, const V3& a)
{
    return a * s;
}
inline double Dot(const V3& a, const V3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The usual component formula. In the game's left-handed world it gives the normal of the side
// from which the corners a, b, c are seen clockwise.
inline V3 Cross(const V3& a, const V3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const V3& a)
{
    return std::sqrt(Dot(a, a));
}
inline V3 Unit(const V3& a)
{
    const double n = Length(a);
    return n > 0.0 ? a * (1.0 / n) : V3{};
}
