#include "core/DataFiles.h"
#include "tools/lib/PieceAtlas.h"
#include "tools/lib/Shapes.h"
#include "tools/meshes/SceneMeshes.h"

namespace {

using namespace PieceAtlas;

// The face (and the bevels around it) shows the face picture, upright when the piece's -y is up:
// a piece on a board stands turned by pi + 0.1 about x. Everything else wears the ivory strip.
void PieceUv(const V3& p, const V3& n, double* pu, double* pv)
{
    const double fx = (p.x + kHalfWidth) / (2 * kHalfWidth);
    const double fy = (p.y + kHalfHeight) / (2 * kHalfHeight);
    if (n.z > 0.5) {
        *pu = fx;
        *pv = fy * kFaceV;
    } else {
        *pu = kIvoryU0 + fx * (kIvoryU1 - kIvoryU0);
        *pv = kIvoryV0 + fy * (kIvoryV1 - kIvoryV0);
    }
}

}  // namespace

AseWriter MakePieceFile()
{
    MeshBuilder m;
    AddBox(m, Frame::At({0, 0, 0}), {kHalfWidth, kHalfHeight, kHalfThickness}, kBevel, PieceUv);
    // The game names each piece's face picture itself; the file's own name serves a bare load.
    AseWriter w({DataFiles::kFaces[0]});
    w.AddMesh("Piece", 0, m);
    return w;
}
