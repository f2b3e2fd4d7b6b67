#pragma once
// Small meshes for the reader's tests and benchmarks, written with the tools' one ASE writer.
#include "tools/lib/AseWriter.h"

// A mesh of one triangle: vertices (1, 2, 3), (4, 5, 6), (7, 8, 9), uvs (0.25, 0.75), (0.5, 0), (1, 1).
inline AseMesh OneTriangle(int32_t nTextureIndex = 0)
{
    AseMesh mesh;
    mesh.nTextureIndex = nTextureIndex;
    mesh.aVertices = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    mesh.aFaces = {{0, 1, 2}};
    mesh.aTexVertices = {{0.25f, 0.75f}, {0.5f, 0.0f}, {1.0f, 1.0f}};
    mesh.aTexFaces = {{0, 1, 2}};
    mesh.aNormals = {{{{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}, {0.7f, 0.8f, 0.9f}}}};
    return mesh;
}

// A grid of nSide x nSide quads (2 triangles each) in the file's x-y plane.
inline AseMesh Grid(int32_t nSide)
{
    AseMesh mesh;
    for (int32_t y = 0; y <= nSide; ++y) {
        for (int32_t x = 0; x <= nSide; ++x) {
            mesh.aVertices.push_back({static_cast<float>(x) * 0.125f, static_cast<float>(y) * 0.125f, 0.5f});
            mesh.aTexVertices.push_back({static_cast<float>(x) / nSide, static_cast<float>(y) / nSide});
        }
    }
    for (int32_t y = 0; y < nSide; ++y) {
        for (int32_t x = 0; x < nSide; ++x) {
            const int32_t n = y * (nSide + 1) + x;
            mesh.aFaces.push_back({n, n + 1, n + nSide + 2});
            mesh.aFaces.push_back({n, n + nSide + 2, n + nSide + 1});
        }
    }
    mesh.aTexFaces = mesh.aFaces;
    return mesh;
}
