#pragma once
// Triangles of one mesh in the game's world (y up, left-handed), as the device should draw them:
// each triangle's corners run clockwise seen from its front, so Cross(p1 - p0, p2 - p0) points
// out of the solid. Every corner carries that face normal and a texture coordinate
// (u to the right, v down the image: v = 0 is the top row).
#include <functional>
#include <vector>

#include "tools/lib/V3.h"

struct MeshCorner {
    V3 p;
    V3 n;
    double u = 0.0;
    double v = 0.0;
};

struct MeshTriangle {
    MeshCorner a[3];
};

// Texture coordinates of a corner from its position and the face's outward normal.
using UvMapper = std::function<void(const V3& p, const V3& n, double* pu, double* pv)>;

class MeshBuilder {
public:
    // Adds the triangle p0 p1 p2, turned if needed so that it faces vOutward.
    void AddTriangle(const V3& p0, const V3& p1, const V3& p2, const V3& vOutward, const UvMapper& uv);
    // A convex planar polygon facing vOutward, as a triangle fan.
    void AddPolygon(const std::vector<V3>& aPoints, const V3& vOutward, const UvMapper& uv);
    void Append(const MeshBuilder& other);

    const std::vector<MeshTriangle>& Triangles() const { return m_aTriangles; }
    bool Empty() const { return m_aTriangles.empty(); }

private:
    std::vector<MeshTriangle> m_aTriangles;
};
