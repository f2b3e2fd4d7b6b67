/*
 * Builds solids out of flat polygons and adds them to a MeshBuilder, passing an outward direction
 * with each polygon so that the order of its points need not be worked out here. Boxes and prisms
 * place their points through a Frame. Capsules and cylinders only describe a list of rings, which
 * AddLathe joins into a surface around the axis. ProjectedUv makes a mapper that the builder calls
 * for each corner it stores.
 */
#include "tools/lib/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/lib/PolygonTriangulator.h"

namespace {

// aPoints must not be empty, as the sum is divided by its size.
V3 Centroid(const std::vector<V3>& aPoints)
{
    V3 c{};
    for (const V3& p : aPoints) {
        c = c + p;
    }
    return c * (1.0 / static_cast<double>(aPoints.size()));
}

// One face of a convex solid: it faces away from the solid's centre.
void AddConvexFace(MeshBuilder& mesh, const std::vector<V3>& aPoints, const V3& vCentre, const UvMapper& uv)
{
    mesh.AddPolygon(aPoints, Centroid(aPoints) - vCentre, uv);
}

double Sign(int nBit)
{
    return nBit ? 1.0 : -1.0;
}

// The point of the bevelled box's corner (sx, sy, sz) that lies on the face across axis nAxis.
V3 BoxCornerOnFace(const V3& h, double b, const double s[3], int nAxis)
{
    const double a[3] = {h.x, h.y, h.z};
    double p[3];
    for (int i = 0; i < 3; ++i) {
        // Only the face's own axis keeps the full half size; the other two are pulled in by the
        // bevel. With h = (2, 1, 1), b = 0.25, all signs positive and nAxis 0, the point is (2,
        // 0.75, 0.75).
        p[i] = s[i] * (i == nAxis ? a[i] : a[i] - b);
    }
    return {p[0], p[1], p[2]};
}

struct Ring {
    double fAlong;   // 0 at a, 1 at b
    double fOffset;  // extra distance along the axis (the rounded ends)
    double fScale;   // fraction of the interpolated radius
};

// A surface of revolution about a-b through the given rings; consecutive rings are joined.
void AddLathe(MeshBuilder& mesh, const V3& a, const V3& b, double fRadiusA, double fRadiusB, int nSides,
              const std::vector<Ring>& aRings, const UvMapper& uv)
{
    const V3 vAxis = Unit(b - a);
    // An axis within about 26 degrees of vertical takes x as its hint, since y would be almost
    // parallel to it and a poor guide to the sideways directions.
    const V3 vHint = std::abs(vAxis.y) < 0.9 ? V3{0, 1, 0} : V3{1, 0, 0};
    const Frame f = Frame::Along(a, vAxis, vHint);
    const double fLength = Length(b - a);
    auto point = [&](const Ring& r, int k) {
        const double t = 2.0 * std::numbers::pi * k / nSides;
        const double fRadius = (fRadiusA + (fRadiusB - fRadiusA) * r.fAlong) * r.fScale;
        return f.Point({fRadius * std::cos(t), fRadius * std::sin(t), r.fAlong * fLength + r.fOffset});
    };
    // A ring of scale 0 shrinks to a point on the axis, so its quads have two corners that
    // coincide; AddTriangle drops the empty half and keeps the other.
    for (size_t i = 0; i + 1 < aRings.size(); ++i) {
        for (int k = 0; k < nSides; ++k) {
            const std::vector<V3> aQuad = {point(aRings[i], k), point(aRings[i], k + 1),
                                           point(aRings[i + 1], k + 1), point(aRings[i + 1], k)};
            const V3 c = Centroid(aQuad);
            // The nearest point of the segment a-b serves as the inside reference. On a rounded
            // end the clamp holds it at a or b, so the dome's faces point away from that end's
            // centre.
            const double t = std::clamp(Dot(c - a, vAxis), 0.0, fLength);
            mesh.AddPolygon(aQuad, c - (a + vAxis * t), uv);
        }
    }
}

}  // namespace

void AddBox(MeshBuilder& mesh, const Frame& frame, const V3& vHalf, double fBevel, const UvMapper& uv)
{
    const V3 vCentre = frame.Origin();
    // Each of the eight box corners becomes three points, one on each face that meets there; nAxis
    // picks which.
    auto corner = [&](int nCorner, int nAxis) {
        const double s[3] = {Sign(nCorner & 1), Sign(nCorner & 2), Sign(nCorner & 4)};
        return frame.Point(BoxCornerOnFace(vHalf, fBevel, s, nAxis));
    };
    // Corners are numbered by bits (x, y, z); going round a face visits the other two bits as 0, 1, 3, 2.
    const int aCycle[4] = {0, 1, 3, 2};
    for (int nAxis = 0; nAxis < 3; ++nAxis) {
        const int nBitA = 1 << ((nAxis + 1) % 3);
        const int nBitB = 1 << ((nAxis + 2) % 3);
        for (int nSide = 0; nSide < 2; ++nSide) {
            std::vector<V3> aFace;
            for (int k : aCycle) {
                // For nAxis 0 and nSide 1, nBitA is 2 and nBitB is 4, so the face visits corners
                // 1, 3, 7, 5. Plain counting order would make the outline cross itself.
                aFace.push_back(
                    corner((nSide << nAxis) | ((k & 1) ? nBitA : 0) | ((k & 2) ? nBitB : 0), nAxis));
            }
            AddConvexFace(mesh, aFace, vCentre, uv);
        }
        // The bevel strips along the four edges parallel to axis nAxis.
        const int nAxisA = (nAxis + 1) % 3;
        const int nAxisB = (nAxis + 2) % 3;
        for (int k = 0; k < 4; ++k) {
            const int nBase = ((k & 1) ? nBitA : 0) | ((k & 2) ? nBitB : 0);
            const int nFar = nBase | (1 << nAxis);
            // A strip takes the two ends of its edge from one adjoining face and then the same
            // ends, in reverse, from the other, which keeps the quad's outline simple.
            AddConvexFace(
                mesh,
                {corner(nBase, nAxisA), corner(nFar, nAxisA), corner(nFar, nAxisB), corner(nBase, nAxisB)},
                vCentre, uv);
        }
    }
    // One triangle closes the gap at each corner. With a bevel above 0 and below every half size
    // the box has 12 + 24 + 8 = 44 triangles; with a bevel of 0 the strips and corners have no
    // area and only 12 remain.
    for (int nCorner = 0; nCorner < 8; ++nCorner) {
        AddConvexFace(mesh, {corner(nCorner, 0), corner(nCorner, 1), corner(nCorner, 2)}, vCentre, uv);
    }
}

void AddPrism(MeshBuilder& mesh, const Frame& frame, const std::vector<P2>& aProfile, double fZ0, double fZ1,
              const UvMapper& uv)
{
    // Flips the edge normals of a clockwise profile. In a counter-clockwise one the edge (0, 0) to
    // (1, 0) gives (0, -1), which points down and out of the shape.
    const double fWinding = PolygonTriangulator::SignedArea2(aProfile) >= 0.0 ? 1.0 : -1.0;
    const size_t n = aProfile.size();
    for (size_t i = 0; i < n; ++i) {
        const P2& p = aProfile[i];
        const P2& q = aProfile[(i + 1) % n];
        // Counter-clockwise profiles have their outside to the right of each edge.
        const V3 vOut = frame.Direction(V3{q.y - p.y, p.x - q.x, 0.0} * fWinding);
        mesh.AddPolygon({frame.Point({p.x, p.y, fZ0}), frame.Point({q.x, q.y, fZ0}),
                         frame.Point({q.x, q.y, fZ1}), frame.Point({p.x, p.y, fZ1})},
                        vOut, uv);
    }
    // An empty triangulation leaves the prism with its sides but no end caps.
    for (const auto& t : PolygonTriangulator::Triangulate(aProfile)) {
        for (double fZ : {fZ0, fZ1}) {
            // Points from the other end towards this one, so it also holds when fZ0 is greater
            // than fZ1.
            const V3 vOut = frame.Direction({0.0, 0.0, fZ == fZ0 ? fZ0 - fZ1 : fZ1 - fZ0});
            mesh.AddTriangle(frame.Point({aProfile[t[0]].x, aProfile[t[0]].y, fZ}),
                             frame.Point({aProfile[t[1]].x, aProfile[t[1]].y, fZ}),
                             frame.Point({aProfile[t[2]].x, aProfile[t[2]].y, fZ}), vOut, uv);
        }
    }
}

void AddCapsule(MeshBuilder& mesh, const V3& a, const V3& b, double fRadiusA, double fRadiusB, int nSides,
                const UvMapper& uv)
{
    // Bands per rounded end: 12 sides give 3, and fewer than 12 give the minimum of 2.
    const int nLatitudes = std::max(2, nSides / 4);
    std::vector<Ring> aRings;
    for (int i = 0; i <= nLatitudes; ++i) {
        // Runs from -90 to 0 degrees, from the pole behind a to the full circle at a. With 3 bands
        // the second ring is at -60 degrees: offset -0.87 * fRadiusA, scale 0.5.
        const double t = -0.5 * std::numbers::pi * (1.0 - static_cast<double>(i) / nLatitudes);
        aRings.push_back({0.0, fRadiusA * std::sin(t), std::cos(t)});
    }
    // The first ring here is the full circle at b; joined to the last one at a, it forms the
    // tapered wall.
    for (int i = 0; i <= nLatitudes; ++i) {
        const double t = 0.5 * std::numbers::pi * static_cast<double>(i) / nLatitudes;
        aRings.push_back({1.0, fRadiusB * std::sin(t), std::cos(t)});
    }
    AddLathe(mesh, a, b, fRadiusA, fRadiusB, nSides, aRings, uv);
}

void AddCylinder(MeshBuilder& mesh, const V3& a, const V3& b, double fRadiusA, double fRadiusB, int nSides,
                 const UvMapper& uv)
{
    // The outer two rings have zero radius and lie level with their neighbours, which makes the
    // ends flat discs.
    AddLathe(mesh, a, b, fRadiusA, fRadiusB, nSides, {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, uv);
}

UvMapper ProjectedUv(double fScale, int nGrainAxis)
{
    return [fScale, nGrainAxis](const V3& p, const V3& n, double* pu, double* pv) {
        const double aP[3] = {p.x, p.y, p.z};
        const double aN[3] = {std::abs(n.x), std::abs(n.y), std::abs(n.z)};
        // On a tie x wins over y and y over z. The builder passes one normal for a whole triangle,
        // so its three corners share the same projection.
        const int nMain = aN[0] >= aN[1] && aN[0] >= aN[2] ? 0 : (aN[1] >= aN[2] ? 1 : 2);
        int nU = (nMain + 1) % 3;
        int nV = (nMain + 2) % 3;
        // With grain axis 0 and a normal along y, nU starts as z and nV as x, and the swap puts x
        // on u. If the normal's main axis is the grain axis itself, neither matches and the order
        // stays.
        if (nV == nGrainAxis) {
            std::swap(nU, nV);
        }
        *pu = aP[nU] * fScale;
        *pv = aP[nV] * fScale;
    };
}
