/*
 * Collects flat-shaded triangles, turning each one to face the requested side before it asks the
 * mapper for texture coordinates.
 */
#include "tools/lib/MeshBuilder.h"

void MeshBuilder::AddTriangle(const V3& p0, const V3& p1, const V3& p2, const V3& vOutward,
                              const UvMapper& uv)
{
    V3 n = Cross(p1 - p0, p2 - p0);
    if (Length(n) < 1e-12) {
        return;  // a sliver adds nothing to the picture
    }
    // Swapping p1 and p2 reverses the winding and so the cross product, which is why n is negated
    // along with it.
    const bool bTurn = Dot(n, vOutward) < 0.0;
    const V3 aP[3] = {p0, bTurn ? p2 : p1, bTurn ? p1 : p2};
    n = Unit(bTurn ? -n : n);
    MeshTriangle t;
    for (int i = 0; i < 3; ++i) {
        t.a[i].p = aP[i];
        t.a[i].n = n;
        uv(aP[i], n, &t.a[i].u, &t.a[i].v);
    }
    m_aTriangles.push_back(t);
}

void MeshBuilder::AddPolygon(const std::vector<V3>& aPoints, const V3& vOutward, const UvMapper& uv)
{
    // Five points give three triangles; fewer than three give none.
    for (size_t i = 1; i + 1 < aPoints.size(); ++i) {
        AddTriangle(aPoints[0], aPoints[i], aPoints[i + 1], vOutward, uv);
    }
}

void MeshBuilder::Append(const MeshBuilder& other)
{
    m_aTriangles.insert(m_aTriangles.end(), other.m_aTriangles.begin(), other.m_aTriangles.end());
}
