/*
 * Cuts a polygon into triangles by removing one ear at a time from a ring of corner indices. Turn
 * supplies the orientation test on which both Inside and IsEar rest, and the triangles refer to
 * the caller's points by index.
 */
#include "tools/lib/PolygonTriangulator.h"

namespace {

// Twice the signed area of a, b, c: positive when c lies to the left of the line from a to b.
double Turn(const P2& a, const P2& b, const P2& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool Inside(const P2& p, const P2& a, const P2& b, const P2& c)
{
    // The edges count as inside, so a corner that merely touches the candidate triangle also
    // blocks the ear.
    return Turn(a, b, p) >= 0.0 && Turn(b, c, p) >= 0.0 && Turn(c, a, p) >= 0.0;
}

// Corner k of the remaining ring is an ear when it turns left and no other corner lies inside.
bool IsEar(const std::vector<P2>& aPoly, const std::vector<size_t>& aRing, size_t k)
{
    const size_t n = aRing.size();
    const P2& a = aPoly[aRing[(k + n - 1) % n]];
    const P2& b = aPoly[aRing[k]];
    const P2& c = aPoly[aRing[(k + 1) % n]];
    if (Turn(a, b, c) <= 1e-12) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (i != k && i != (k + 1) % n && i != (k + n - 1) % n && Inside(aPoly[aRing[i]], a, b, c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

double PolygonTriangulator::SignedArea2(const std::vector<P2>& aPolygon)
{
    double f = 0.0;
    for (size_t i = 0; i < aPolygon.size(); ++i) {
        const P2& a = aPolygon[i];
        const P2& b = aPolygon[(i + 1) % aPolygon.size()];
        f += a.x * b.y - b.x * a.y;
    }
    return f;
}

std::vector<std::array<size_t, 3>> PolygonTriangulator::Triangulate(const std::vector<P2>& aPolygon)
{
    std::vector<size_t> aRing;
    for (size_t i = 0; i < aPolygon.size(); ++i) {
        aRing.push_back(i);
    }
    if (SignedArea2(aPolygon) < 0.0) {
        aRing.assign(aRing.rbegin(), aRing.rend());
    }
    std::vector<std::array<size_t, 3>> aTriangles;
    while (aRing.size() >= 3) {
        const size_t n = aRing.size();
        size_t k = 0;
        while (k < n && !IsEar(aPolygon, aRing, k)) {
            ++k;
        }
        if (k == n) {
            // No ear is left, so the triangles found so far are dropped as well.
            return {};  // self-crossing or degenerate
        }
        aTriangles.push_back({aRing[(k + n - 1) % n], aRing[k], aRing[(k + 1) % n]});
        // Each pass takes out one corner, so five corners end as three triangles.
        aRing.erase(aRing.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return aTriangles;
}
