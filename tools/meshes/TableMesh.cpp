#include "core/DataFiles.h"
#include "core/TableGeometry.h"
#include "tools/lib/Shapes.h"
#include "tools/meshes/SceneMeshes.h"

namespace {

constexpr double kTop = TableGeometry::kFeltTop;
constexpr double kFeltHalf = 84.0;  // the felt reaches x, z = +-84
constexpr double kRimWidth = 6.0;
constexpr double kLegHalf = 3.6;
constexpr double kApronBoard = 2.0;  // the apron boards' thickness

MeshBuilder Felt()
{
    MeshBuilder m;
    AddBox(m, Frame::At({0, kTop - 0.5, 0}), {kFeltHalf, 0.5, kFeltHalf}, 0.0, ProjectedUv(1.0 / 28.0, 0));
    return m;
}

// Four rails standing 0.6 above the felt; the rails along x run the full width, mitre-like.
MeshBuilder Rim()
{
    MeshBuilder m;
    const double fCentre = kFeltHalf + kRimWidth / 2;
    const double fOuter = kFeltHalf + kRimWidth;
    for (double s : {-1.0, 1.0}) {
        AddBox(m, Frame::At({0, kTop - 0.4, s * fCentre}), {fOuter, 1.0, kRimWidth / 2}, 0.6,
               ProjectedUv(1.0 / 40.0, 0));
        AddBox(m, Frame::At({s * fCentre, kTop - 0.4, 0}), {kRimWidth / 2, 1.0, kFeltHalf}, 0.6,
               ProjectedUv(1.0 / 40.0, 2));
    }
    return m;
}

// Four boards under the felt's edges, the ones along x running the full width. A frame rather than a
// solid block: a block's top would lie hidden under the whole felt, and every frame would rasterise
// and depth-test it for nothing.
MeshBuilder Apron()
{
    MeshBuilder m;
    const double fOuter = kFeltHalf - 2.0;
    const double fCentre = fOuter - kApronBoard / 2;
    for (double s : {-1.0, 1.0}) {
        AddBox(m, Frame::At({0, kTop - 4.5, s * fCentre}), {fOuter, 3.5, kApronBoard / 2}, 0.4,
               ProjectedUv(1.0 / 40.0, 0));
        AddBox(m, Frame::At({s * fCentre, kTop - 4.5, 0}), {kApronBoard / 2, 3.5, fOuter - kApronBoard}, 0.4,
               ProjectedUv(1.0 / 40.0, 0));
    }
    return m;
}

MeshBuilder Legs()
{
    MeshBuilder m;
    const double fAt = kFeltHalf - 8.0;
    const double fHeight = kTop - 8.0;
    for (double sx : {-1.0, 1.0}) {
        for (double sz : {-1.0, 1.0}) {
            AddBox(m, Frame::At({sx * fAt, fHeight / 2, sz * fAt}), {kLegHalf, fHeight / 2, kLegHalf}, 0.7,
                   ProjectedUv(1.0 / 40.0, 1));
        }
    }
    return m;
}

}  // namespace

AseWriter MakeTableFile()
{
    AseWriter w({DataFiles::kFelt, DataFiles::kWood});
    w.AddMesh("Felt", 0, Felt());
    w.AddMesh("Rim", 1, Rim());
    w.AddMesh("Apron", 1, Apron());
    w.AddMesh("Legs", 1, Legs());
    return w;
}
