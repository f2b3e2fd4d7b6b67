#pragma once
// Ear clipping of a simple polygon into triangles.
#include <array>
#include <vector>

#include "tools/lib/Shapes.h"

class PolygonTriangulator {
public:
    // Indices into aPolygon, three per triangle. Empty when the polygon is degenerate.
    static std::vector<std::array<size_t, 3>> Triangulate(const std::vector<P2>& aPolygon);
    // Twice the signed area: positive when the points run counter-clockwise (x right, y up).
    static double SignedArea2(const std::vector<P2>& aPolygon);
};
