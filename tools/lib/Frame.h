#pragma once
// A placement for a part: three orthonormal axes and an origin, in the game's world.
#include "tools/lib/V3.h"

class Frame {
public:
    Frame() = default;
    Frame(const V3& vOrigin, const V3& vAxisX, const V3& vAxisY, const V3& vAxisZ)
        : m_vOrigin(vOrigin), m_vX(vAxisX), m_vY(vAxisY), m_vZ(vAxisZ)
    {
    }
    static Frame At(const V3& vOrigin) { return Frame(vOrigin, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}); }
    // A frame whose z axis runs along vDirection, x kept as close to vSideHint as possible.
    static Frame Along(const V3& vOrigin, const V3& vDirection, const V3& vSideHint);

    V3 Point(const V3& p) const { return m_vOrigin + m_vX * p.x + m_vY * p.y + m_vZ * p.z; }
    V3 Direction(const V3& d) const { return m_vX * d.x + m_vY * d.y + m_vZ * d.z; }
    const V3& Origin() const { return m_vOrigin; }
    // Turned by fAngle radians about one of its own axes (0 = x, 1 = y, 2 = z).
    Frame Turned(int nAxis, double fAngle) const;

private:
    V3 m_vOrigin{};
    V3 m_vX{1, 0, 0};
    V3 m_vY{0, 1, 0};
    V3 m_vZ{0, 0, 1};
};
