#include "core/DataFiles.h"
#include "tools/lib/Shapes.h"
#include "tools/meshes/SceneMeshes.h"

// The marker stands at the slot's lower edge, tilted back like the pieces, 0.5 in front of their
// faces; the plate rises over the whole slot. Its colour multiplies what lies behind it.
AseWriter MakeMarkerFile()
{
    MeshBuilder m;
    AddBox(m, Frame::At({0, 2.5, 0}), {1.45, 2.5, 0.04}, 0.0, ProjectedUv(1.0 / 3.0, 0));
    AseWriter w({DataFiles::kMarker});
    w.AddMesh("Marker", 0, m);
    return w;
}
