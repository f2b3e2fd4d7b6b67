#include <cmath>

#include "core/DataFiles.h"
#include "tools/lib/Shapes.h"
#include "tools/meshes/SceneMeshes.h"

// A right hand seen from its back by the player's camera, fingers up and to the left, thumb and
// index finger reaching the carried piece, which the game draws at (-4.2, -0.2, 2.0) from the
// hand's origin. Coordinates are relative to the hand's origin.
namespace {

constexpr int kSides = 12;

struct HandAxes {
    V3 vBack;     // out of the back of the hand, towards the camera
    V3 vFingers;  // from the wrist to the knuckles
    V3 vThumb;    // across the palm, towards the thumb
};

HandAxes Axes()
{
    const V3 vBack = Unit({0.0, 0.37, -0.93});
    const V3 vUp = Unit({0.0, 0.93, 0.37});
    const double fLean = 0.6;  // radians from straight up towards the left
    const V3 vFingers = Unit(vUp * std::cos(fLean) + V3{-1, 0, 0} * std::sin(fLean));
    return {vBack, vFingers, Unit(Cross(vFingers, vBack))};
}

const V3 kPalmCentre{1.0, -0.1, 0.2};

// Direction of a finger bent by fCurl radians from vFingers towards the palm side.
V3 Bent(const HandAxes& h, double fCurl)
{
    return h.vFingers * std::cos(fCurl) - h.vBack * std::sin(fCurl);
}

struct FingerShape {
    double fAcross;     // knuckle offset towards the thumb
    double aLength[3];  // proximal, middle, distal
    double aCurl[3];    // accumulated bend of each segment
    double fRadius;
};

void AddFinger(MeshBuilder& m, const HandAxes& h, const FingerShape& f, const UvMapper& uv)
{
    V3 p = kPalmCentre + h.vFingers * 1.55 + h.vThumb * f.fAcross + h.vBack * 0.1;
    double fRadius = f.fRadius;
    for (int i = 0; i < 3; ++i) {
        const V3 q = p + Bent(h, f.aCurl[i]) * f.aLength[i];
        AddCapsule(m, p, q, fRadius, fRadius * 0.93, kSides, uv);
        p = q;
        fRadius *= 0.93;
    }
}

MeshBuilder Skin()
{
    const HandAxes h = Axes();
    const UvMapper uv = ProjectedUv(1.0 / 4.0, 1);
    MeshBuilder m;
    AddBox(m, Frame(kPalmCentre, h.vThumb, h.vFingers, h.vBack), {1.75, 1.8, 0.6}, 0.5, uv);
    // The index finger bends most: its tip rests behind the piece's upper right corner.
    const FingerShape aFingers[4] = {
        {1.25, {1.45, 0.95, 0.75}, {0.35, 1.0, 1.45}, 0.40},
        {0.42, {1.6, 1.05, 0.8}, {0.30, 0.85, 1.35}, 0.42},
        {-0.42, {1.5, 1.0, 0.75}, {0.30, 0.9, 1.4}, 0.40},
        {-1.2, {1.15, 0.8, 0.65}, {0.35, 1.0, 1.5}, 0.34},
    };
    for (const FingerShape& f : aFingers) {
        AddFinger(m, h, f, uv);
    }
    // The thumb leaves the palm low on its thumb side and presses the piece's face near its right edge.
    const V3 vBase = kPalmCentre - h.vFingers * 0.7 + h.vThumb * 1.35;
    const V3 vJoint = {-1.3, -1.55, 0.45};
    const V3 vTip = {-2.85, -1.2, 1.2};
    AddCapsule(m, vBase, vJoint, 0.62, 0.5, kSides, uv);
    AddCapsule(m, vJoint, vTip, 0.5, 0.44, kSides, uv);
    // The wrist, towards the player.
    AddCapsule(m, kPalmCentre - h.vFingers * 1.2, kPalmCentre - h.vFingers * 3.4 + h.vBack * 0.2, 1.25, 1.3,
               kSides, uv);
    return m;
}

MeshBuilder Cuff()
{
    const HandAxes h = Axes();
    MeshBuilder m;
    AddCylinder(m, kPalmCentre - h.vFingers * 3.0 + h.vBack * 0.2,
                kPalmCentre - h.vFingers * 5.2 + h.vBack * 0.3, 1.6, 1.7, 16, ProjectedUv(1.0 / 3.0, 1));
    return m;
}

}  // namespace

AseWriter MakeHandFile()
{
    AseWriter w({DataFiles::kSkin, DataFiles::kCuff});
    w.AddMesh("Hand", 0, Skin());
    w.AddMesh("Cuff", 1, Cuff());
    return w;
}
