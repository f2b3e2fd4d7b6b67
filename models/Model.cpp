/*
 * Places a loaded set of meshes in the world, draws it subset by subset and lets it go. m_bLoaded
 * gates drawing and release, so an empty model passes through both without effect. Buffers, face
 * counts and texture indices are parallel tables that share one mesh index.
 */
#include "models/Model.h"

#include "models/MeshVertex.h"

Status Model::ApplyWorldTransform(Device* pDevice)
{
    pDevice->SetTransform(TransformType::World, WorldMatrix());
    return S_OK;
}

Matrix4 Model::WorldMatrix() const
{
    const Vector3 v = m_vPosition.Load();
    return Matrix4::Translation(v.x, v.y, v.z);
}

Status Model::DrawMesh(Device* pDevice)
{
    // A model of more than ten meshes is loaded but never drawn.
    if (!m_bLoaded || m_nMeshes > 10) {
        return S_OK;
    }
    for (int32_t i = 0; i < m_nMeshes; ++i) {
        DrawSubset(pDevice, i);
    }
    return S_OK;
}

Status Model::DrawSubset(Device* pDevice, int32_t nMesh)
{
    if (!m_bLoaded || nMesh < 0 || static_cast<size_t>(nMesh) >= m_ppVertexBuffers.size() ||
        static_cast<size_t>(nMesh) >= m_pnFaces.size() || !m_ppVertexBuffers[nMesh]) {
        return S_OK;
    }
    Texture* pTexture = nullptr;
    const int32_t nTexture = m_pnTextureIndex[nMesh];
    // An index without a slot, or a slot whose image failed to load, leaves the pointer null; it
    // is still set, so that the previous subset's texture does not carry over.
    if (nTexture >= 0 && static_cast<size_t>(nTexture) < m_ppTextures.size()) {
        pTexture = m_ppTextures[nTexture].get();
    }
    pDevice->SetTexture(0, pTexture);
    pDevice->SetStreamSource(0, m_ppVertexBuffers[nMesh].get(), sizeof(MeshVertex));
    pDevice->SetVertexFormat(kVertexFormatMesh);
    // The count is in triangles, not records: 2 faces draw 6 records.
    pDevice->DrawTriangleList(0, static_cast<uint32_t>(m_pnFaces[nMesh]));
    return S_OK;
}

void Model::ReleaseMesh()
{
    if (!m_bLoaded) {
        return;
    }
    // Only this model's references go; a copy that still holds them keeps the objects alive.
    m_ppVertexBuffers.clear();
    m_ppTextures.clear();
    m_pnVertices.clear();
    m_pnFaces.clear();
    m_pnTextureIndex.clear();
    m_nMeshes = 0;
    m_nTextures = 0;
    m_bLoaded = false;
}
