#include <cmath>
#include <numbers>

#include "core/DataFiles.h"
#include "core/TableGeometry.h"
#include "tools/lib/PieceAtlas.h"
#include "tools/lib/Shapes.h"
#include "tools/meshes/SceneMeshes.h"

namespace {

// Profile coordinates: x is the world's z (towards the table's centre), y is the world's y.
constexpr double kTilt = std::numbers::pi + 0.1;  // a standing piece's turn about x
constexpr double kGap = 0.04;                     // between a piece's back and the backrest
constexpr double kFront = -52.6;
constexpr double kTopY = 113.3;
constexpr double kFloor = TableGeometry::kFeltTop;
constexpr double kHalfLength = 30.4;

// Where the piece point (local y, local z) lands when the piece stands in row r.
P2 PieceOnRow(int r, double fLocalY, double fLocalZ)
{
    const double fCentreY = TableGeometry::SlotCentreY(r);
    const double fCentreZ = TableGeometry::SlotCentreZ(r);
    return {fLocalY * std::sin(kTilt) + fLocalZ * std::cos(kTilt) + fCentreZ,
            fLocalY * std::cos(kTilt) - fLocalZ * std::sin(kTilt) + fCentreY};
}

P2 Along(const P2& p, const P2& d, double t)
{
    return {p.x + d.x * t, p.y + d.y * t};
}

// The piece's lowest point: its back bottom edge (local +y is down on a board, -z is its back).
P2 BackFoot(int r)
{
    return PieceOnRow(r, PieceAtlas::kHalfHeight, -PieceAtlas::kHalfThickness);
}

// The backrest of row r: parallel to the pieces, just behind them; the point at height fY.
P2 Backrest(int r, double fY)
{
    const P2 o = PieceOnRow(r, 0, 0);
    const P2 vBack = {PieceOnRow(r, 0, -1).x - o.x, PieceOnRow(r, 0, -1).y - o.y};
    const P2 vUp = {PieceOnRow(r, -1, 0).x - o.x, PieceOnRow(r, -1, 0).y - o.y};
    const P2 p = Along(BackFoot(r), vBack, kGap);
    return Along(p, vUp, (fY - p.y) / vUp.y);
}

std::vector<P2> RackProfile()
{
    const double fLedge0 = BackFoot(0).y - 0.015;
    const double fLedge1 = BackFoot(1).y - 0.015;
    const P2 vRest0Top = Backrest(0, fLedge1);
    const P2 vRest1Top = Backrest(1, kTopY);
    return {
        {kFront, kFloor},
        {kFront, fLedge0 + 0.38},  // the lower lip
        {kFront + 0.6, fLedge0 + 0.38},
        {kFront + 0.6, fLedge0},
        Backrest(0, fLedge0),
        vRest0Top,
        {vRest0Top.x, fLedge1 + 0.28},  // the upper lip
        {vRest0Top.x + 0.33, fLedge1 + 0.28},
        {vRest0Top.x + 0.33, fLedge1},
        Backrest(1, fLedge1),
        vRest1Top,
        {vRest1Top.x + 0.9, kTopY},
        {-46.4, kFloor},
    };
}

}  // namespace

AseWriter MakeBoardFile()
{
    // Profile x along the world's z, profile y up, swept along the world's x.
    const Frame frame({0, TableGeometry::kBoardDrop, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});
    MeshBuilder m;
    AddPrism(m, frame, RackProfile(), -kHalfLength, kHalfLength, ProjectedUv(1.0 / 16.0, 0));
    AseWriter w({DataFiles::kRack});
    w.AddMesh("Rack", 0, m);
    return w;
}
