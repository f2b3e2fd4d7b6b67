#pragma once
// The meshes of an ASE file's text, read once and kept as the device records they make, so that
// many models can build their own buffers from one reading. Reading follows the restricted layout
// exactly as Model::LoadAse does, and fails with the same description.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "models/MeshVertex.h"

class AseTokens;

class ParsedAse {
public:
    // Texture names longer than this are refused, in the file or from the caller.
    static constexpr size_t kMaxTextureName = 19;
    // The vertex records a reading may make: for one model, and for a mesh shared by many models in all.
    static constexpr size_t kMaxVertexBytes = size_t{64} << 20;
    // A mesh file may be at most 1 GiB.
    static constexpr size_t kMaxFileBytes = size_t{1} << 30;
    // "vertex data of N bytes for each of M models is over the budget of 64 MiB".
    static std::string OverBudget(size_t nBytes, size_t nModels);

    struct Mesh {
        int32_t nTextureIndex = 0;
        int32_t nVertices = 0;
        int32_t nFaces = 0;
        std::vector<MeshVertex> aVertices;  // nFaces * 3 records, corners c, b, a
    };

    // Reads text. With bNamedTexture the caller names the one texture: the file must hold one mesh,
    // its texture names are not read and every mesh's texture index must be 0. A file whose vertex
    // records, made once for each of nModels models, would pass kMaxVertexBytes is refused as soon
    // as a mesh's face count says so, before that mesh is read, so no reading costs much more than
    // the text itself. Returns Succeeded().
    bool Parse(std::string_view text, bool bNamedTexture, size_t nModels = 1);
    // Parse on the text of the file szFile, read in pieces as the reading goes, so that a file
    // refused early has cost little memory and one read whole has never been held whole. A file
    // that cannot be read fails as "file cannot be opened: ..." (see core/FileStream.h).
    bool ParseFile(const char* szFile, bool bNamedTexture, size_t nModels = 1);

    bool Succeeded() const { return m_bOk; }
    bool IsNamedTexture() const { return m_bNamedTexture; }
    // Why the text was refused (empty after a successful reading).
    const std::string& Error() const { return m_Error; }
    int32_t GetMeshCount() const { return m_nMeshes; }
    int32_t GetTextureCount() const { return m_nTextures; }
    // The texture names of the file (none when the caller names the texture).
    const std::vector<std::string>& GetTextureNames() const { return m_aNames; }
    const std::vector<Mesh>& GetMeshes() const { return m_aMeshes; }

private:
    bool Read(AseTokens& tokens, size_t nModels);
    bool Finish(bool bOk, const AseTokens& tokens);

    bool m_bOk = false;
    bool m_bNamedTexture = false;
    std::string m_Error;
    int32_t m_nMeshes = 0;
    int32_t m_nTextures = 0;
    std::vector<std::string> m_aNames;
    std::vector<Mesh> m_aMeshes;
};
