#pragma once
// Smooth value noise for procedural textures: the same inputs always give the same picture.
#include <cstdint>

class Noise {
public:
    explicit Noise(uint32_t nSeed) : m_nSeed(nSeed) {}
    // Noise in 0..1 over a lattice of unit cells, repeating every nPeriodX x nPeriodY cells.
    double At(double x, double y, int nPeriodX, int nPeriodY) const;
    // nOctaves layers, each twice as fine and half as strong; stays in 0..1.
    double Fractal(double x, double y, int nPeriodX, int nPeriodY, int nOctaves) const;

private:
    double Lattice(int x, int y) const;
    uint32_t m_nSeed;
};
