#pragma once
#include "platform/Device.h"

// One corner of a triangle as the device draws it (vertex format kVertexFormatMesh).
struct MeshVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};
static_assert(sizeof(MeshVertex) == 32, "MeshVertex is the 32-byte record of format 0x112");
