#pragma once
// Meshes read from an ASE file and a position. Copies share the device objects of their source;
// destroying a model releases nothing (the last reference frees them), ReleaseMesh empties it.
//
// Files by topic:
//   Model.cpp          the world transform, drawing, releasing the meshes
//   Model_LoadAse.cpp  loading from a file, its text or a reading of it; the vertex budget
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Atomic.h"
#include "core/Matrix4.h"
#include "core/Status.h"
#include "platform/Device.h"

class ParsedAse;

class Model {
public:
    Model() = default;
    virtual ~Model() = default;
    Model(const Model&) = default;
    Model& operator=(const Model&) = default;

    // Reads the meshes of szFile; szTexture names the one texture of a one-mesh file, or is empty
    // to take the names from the file. On failure the model is left empty and returns E_FAIL.
    Status LoadAse(Device* pDevice, const char* szFile, const char* szTexture);
    // LoadAse on a file's text already in memory; szName names it in the failure line.
    Status LoadAseFromText(Device* pDevice, const char* szName, std::string_view text, const char* szTexture);
    // LoadAse on a reading of a file's text, made for a named texture when szTexture is not empty;
    // each model builds its own buffers and textures, so one reading serves many models.
    Status LoadAseFromParsed(Device* pDevice, const char* szName, const ParsedAse& parsed,
                             const char* szTexture);
    // The one stderr line of a failed load: "NAME: cannot load mesh: WHY".
    static void ReportLoadFailure(const char* szName, const std::string& sWhy);
    // Vertex data a load may make: per model, and for a mesh shared by many models in all.
    static constexpr size_t kMaxVertexBytes = size_t{64} << 20;  // ParsedAse::kMaxVertexBytes
    // True when nModels copies of the reading's vertex data fit kMaxVertexBytes; else *psWhy says so.
    static bool FitsVertexBudget(const ParsedAse& parsed, size_t nModels, std::string* psWhy);

    // Sets the world transform to WorldMatrix(). Always S_OK.
    virtual Status ApplyWorldTransform(Device* pDevice);
    virtual Matrix4 WorldMatrix() const;

    // Draws every mesh; nothing when not loaded or when there are more than 10 meshes.
    Status DrawMesh(Device* pDevice);
    Status DrawSubset(Device* pDevice, int32_t nMesh);
    // Releases the vertex buffers and textures and frees the tables; a second call does nothing.
    void ReleaseMesh();
    bool IsLoaded() const { return m_bLoaded; }

    void MoveX(float d) { m_vPosition.x = m_vPosition.x.Load() + d; }
    void MoveY(float d) { m_vPosition.y = m_vPosition.y.Load() + d; }
    void MoveZ(float d) { m_vPosition.z = m_vPosition.z.Load() + d; }
    void SetX(float v) { m_vPosition.x = v; }
    void SetY(float v) { m_vPosition.y = v; }
    void SetZ(float v) { m_vPosition.z = v; }
    Vector3 GetPosition() const { return m_vPosition.Load(); }
    void SetPosition(const Vector3& v) { m_vPosition.Store(v); }

    int32_t m_nMeshes = 0;
    int32_t m_nTextures = 0;
    bool m_bLoaded = false;                          // the tables below exist
    std::vector<VertexBufferRef> m_ppVertexBuffers;  // one slot per mesh (one when the texture is named)
    std::vector<TextureRef> m_ppTextures;            // m_nTextures slots (one when the texture is named)
    std::vector<int32_t> m_pnVertices;
    std::vector<int32_t> m_pnFaces;
    std::vector<int32_t> m_pnTextureIndex;
    AtomicVector3 m_vPosition;
};
