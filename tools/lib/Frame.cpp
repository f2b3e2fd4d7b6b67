/*
 * Derives orthonormal frames from a direction or from another frame.
 */
#include "tools/lib/Frame.h"

Frame Frame::Along(const V3& vOrigin, const V3& vDirection, const V3& vSideHint)
{
    const V3 z = Unit(vDirection);
    // Removing the hint's share along z leaves x perpendicular, so the hint must not be parallel
    // to vDirection.
    const V3 x = Unit(vSideHint - z * Dot(vSideHint, z));
    return Frame(vOrigin, x, Cross(z, x), z);
}

Frame Frame::Turned(int nAxis, double fAngle) const
{
    const double c = std::cos(fAngle);
    const double s = std::sin(fAngle);
    V3 a[3] = {m_vX, m_vY, m_vZ};
    // For axis 2, a quarter turn takes x to y and y to -x.
    const int i = (nAxis + 1) % 3;
    const int j = (nAxis + 2) % 3;
    const V3 vI = a[i];
    const V3 vJ = a[j];
    a[i] = vI * c + vJ * s;
    a[j] = vJ * c - vI * s;
    return Frame(m_vOrigin, a[0], a[1], a[2]);
}
