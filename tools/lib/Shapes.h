#pragma once
// Solid shapes added to a MeshBuilder. Each shape is closed and faces outward.
#include <vector>

#include "tools/lib/Frame.h"
#include "tools/lib/MeshBuilder.h"

struct P2 {
    double x = 0.0;
    double y = 0.0;
};

// A box of half sizes vHalf about the frame's origin, its edges and corners cut off by fBevel.
void AddBox(MeshBuilder& mesh, const Frame& frame, const V3& vHalf, double fBevel, const UvMapper& uv);

// A simple polygon in the frame's x-y plane (either winding) swept along its z axis from fZ0 to fZ1.
void AddPrism(MeshBuilder& mesh, const Frame& frame, const std::vector<P2>& aProfile, double fZ0, double fZ1,
              const UvMapper& uv);

// A capsule from a to b whose radius runs from fRadiusA to fRadiusB, with rounded ends.
void AddCapsule(MeshBuilder& mesh, const V3& a, const V3& b, double fRadiusA, double fRadiusB, int nSides,
                const UvMapper& uv);

// A closed tube from a to b with flat ends.
void AddCylinder(MeshBuilder& mesh, const V3& a, const V3& b, double fRadiusA, double fRadiusB, int nSides,
                 const UvMapper& uv);

// Planar texture coordinates from the two world coordinates across the normal's main axis, times
// fScale. u follows world axis nGrainAxis (0 = x, 1 = y, 2 = z) wherever the face contains it, so a
// wood texture's grain runs along the part.
UvMapper ProjectedUv(double fScale, int nGrainAxis);
