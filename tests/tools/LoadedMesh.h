/*
 * Loads one mesh in the constructor and keeps the outcome as a status, so a test checks
 * GetStatus() before it reads any geometry. Vertices() copies the bytes of one recorded vertex
 * buffer into MeshVertex records, and MeshBounds() folds such a copy into a box. The device and
 * the model live as long as the object does.
 */
#pragma once
// A mesh file loaded through the game's reader onto the recording device, with the vertex
// records of each mesh as the reader wrote them.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "models/MeshVertex.h"
#include "models/Model.h"
#include "platform/null/RecordingDevice.h"
#include "platform/null/RecordingDeviceObjects.h"

// Starts inside out, so the first vertex sets both corners; a mesh without vertices keeps vMin
// above vMax.
struct Bounds {
    Vector3 vMin{1e9f, 1e9f, 1e9f};
    Vector3 vMax{-1e9f, -1e9f, -1e9f};
};

class LoadedMesh {
public:
    LoadedMesh(const char* szFile, const char* szTexture)
    {
        m_status = m_model.LoadAse(&m_device, szFile, szTexture);
    }

    Status GetStatus() const { return m_status; }
    const Model& GetModel() const { return m_model; }
    const RecordingDevice& GetDevice() const { return m_device; }

    std::vector<MeshVertex> Vertices(int nMesh) const
    {
        // at() throws for an index out of range; a buffer of another type casts to null and gives
        // an empty vector.
        const auto* pBuffer = dynamic_cast<const RecordingVertexBuffer*>(
            m_model.m_ppVertexBuffers.at(static_cast<size_t>(nMesh)).get());
        std::vector<MeshVertex> a;
        if (pBuffer) {
            a.resize(pBuffer->Bytes().size() / sizeof(MeshVertex));
            std::memcpy(a.data(), pBuffer->Bytes().data(), a.size() * sizeof(MeshVertex));
        }
        return a;
    }

    Bounds MeshBounds(int nMesh) const
    {
        Bounds b;
        for (const MeshVertex& v : Vertices(nMesh)) {
            b.vMin = {std::min(b.vMin.x, v.x), std::min(b.vMin.y, v.y), std::min(b.vMin.z, v.z)};
            b.vMax = {std::max(b.vMax.x, v.x), std::max(b.vMax.y, v.y), std::max(b.vMax.z, v.z)};
        }
        return b;
    }

private:
    // Declared before the model, so it is destroyed after the model loaded onto it.
    RecordingDevice m_device;
    Model m_model;
    Status m_status = E_FAIL;
};
