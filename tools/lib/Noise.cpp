/*
 * Builds repeatable noise by hashing lattice points with the seed. At blends the four hashed
 * corners around a point, and Fractal sums At over ever finer layers.
 */
#include "tools/lib/Noise.h"

#include <cmath>

namespace {

double Smooth(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

// The remainder of a negative n is zero or negative in C++, so the period is added: -1 with period
// 8 gives 7.
int Wrap(int n, int nPeriod)
{
    return ((n % nPeriod) + nPeriod) % nPeriod;
}

}  // namespace

double Noise::Lattice(int x, int y) const
{
    uint32_t h =
        m_nSeed ^ (static_cast<uint32_t>(x) * 0x8DA6B343u) ^ (static_cast<uint32_t>(y) * 0xD8163841u);
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

double Noise::At(double x, double y, int nPeriodX, int nPeriodY) const
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const double tx = Smooth(x - fx);
    const double ty = Smooth(y - fy);
    auto at = [&](int dx, int dy) { return Lattice(Wrap(x0 + dx, nPeriodX), Wrap(y0 + dy, nPeriodY)); };
    const double a = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
    const double b = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
    return a + (b - a) * ty;
}

double Noise::Fractal(double x, double y, int nPeriodX, int nPeriodY, int nOctaves) const
{
    double fSum = 0.0;
    double fWeight = 0.5;
    double fTotal = 0.0;
    for (int i = 0; i < nOctaves; ++i) {
        fSum += At(x, y, nPeriodX, nPeriodY) * fWeight;
        fTotal += fWeight;
        x *= 2.0;
        y *= 2.0;
        // The periods double with the coordinates, so each layer still repeats over the same
        // stretch of the input.
        nPeriodX *= 2;
        nPeriodY *= 2;
        fWeight *= 0.5;
    }
    // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875, hence the division; nOctaves must be at
    // least 1.
    return fSum / fTotal;
}
