// ParsedAse: the restricted ASE mesh reader. The text is walked as a token stream; only
// "*3DSMAX_ASCIIEXPORT", "*MESH" and "*TIMEVALUE" are compared, every other token is skipped by
// position. Bad data never reads past the end: it fails the whole reading with one description.
#include "models/ParsedAse.h"

#include <algorithm>
#include <string>

#include "core/FileStream.h"
#include "models/AseTokens.h"

namespace {

// Caps on what a file may announce: 1024 meshes, 1024 texture names, 1,000,000 vertices, faces,
// texture vertices and texture faces per mesh.
constexpr int32_t kMaxMeshes = 1024;
constexpr int32_t kMaxTextureNames = 1024;
constexpr int32_t kMaxEntries = 1000000;

// At most this many entries are reserved ahead: a tiny file announcing a huge count fails when
// its text runs out, before it has cost much memory.
size_t Reservable(int32_t nCount, const AseTokens& tokens)
{
    return std::min(static_cast<size_t>(nCount), tokens.Remaining() / 8);
}

// The working lists of one mesh; kept across meshes so their storage is reused. The records are
// filled block by block (positions from the faces, texture coordinates from the texture faces,
// normals last), so no list of the faces' indices is kept beside them.
struct MeshLists {
    std::vector<float> afPositions;     // V * (x, y, z), as in the file
    std::vector<float> afTexCoords;     // T * (u, v)
    std::vector<MeshVertex> aVertices;  // F * 3 records, corners c, b, a
};

// The record of corner k (0 a, 1 b, 2 c) of face i: the corners go in the order c, b, a, since the
// axis exchange mirrors and the reversal restores the winding.
size_t CornerRecord(int32_t i, int k)
{
    return static_cast<size_t>(i) * 3 + static_cast<size_t>(2 - k);
}

// Reads one *MESH block: leaves its texture index and counts, and its records. *pnRecordBytes is
// what the meshes before it made; a mesh whose faces would take nModels copies of them past the
// budget is refused at its face count.
bool ReadMesh(AseTokens& tokens, int32_t nMesh, int32_t nTextureSlots, size_t nModels, MeshLists& lists,
              size_t* pnRecordBytes, int32_t* pnTexture, int32_t* pnVertices, int32_t* pnFaces)
{
    tokens.SetContext("the search for *MESH of mesh %d", nMesh);
    if (!tokens.SkipPast("*MESH")) {
        return false;
    }
    tokens.SetContext("the search for *TIMEVALUE of mesh %d", nMesh);
    if (!tokens.SkipPast("*TIMEVALUE")) {
        return false;
    }
    tokens.SetContext("the counts of mesh %d", nMesh);
    int32_t nV = 0;
    int32_t nF = 0;
    if (!tokens.ReadIndex(nTextureSlots, "texture index", pnTexture) || !tokens.Skip(1) ||
        !tokens.ReadCount(kMaxEntries, "vertex count", &nV) || !tokens.Skip(1) ||
        !tokens.ReadCount(kMaxEntries, "face count", &nF)) {
        return false;
    }
    *pnVertices = nV;
    *pnFaces = nF;
    // Bounded (1024 meshes of a million faces, 106 models): no overflow in 64 bits.
    *pnRecordBytes += static_cast<size_t>(nF) * 3 * sizeof(MeshVertex);
    if (*pnRecordBytes * nModels > ParsedAse::kMaxVertexBytes) {
        return tokens.Fail(ParsedAse::OverBudget(*pnRecordBytes, nModels) + " (counted up to mesh " +
                           std::to_string(nMesh) + ")");
    }

    int32_t nIgnored = 0;
    tokens.SetContext("the vertex block of mesh %d", nMesh);
    lists.afPositions.clear();
    lists.afPositions.reserve(Reservable(nV, tokens) * 3);
    if (!tokens.Skip(2)) {
        return false;
    }
    for (int32_t i = 0; i < nV; ++i) {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        if (!tokens.Skip(1) || !tokens.ReadInt(&nIgnored) || !tokens.ReadFloat(&x) || !tokens.ReadFloat(&y) ||
            !tokens.ReadFloat(&z)) {
            return false;
        }
        lists.afPositions.insert(lists.afPositions.end(), {x, y, z});
    }
    if (!tokens.Skip(1)) {
        return false;
    }

    tokens.SetContext("the face block of mesh %d", nMesh);
    lists.aVertices.clear();
    // A face takes at least 18 tokens of text: a short text announcing many faces fails when it
    // runs out, having reserved little.
    lists.aVertices.reserve(std::min(static_cast<size_t>(nF), tokens.Remaining() / 36) * 3);
    if (!tokens.Skip(2)) {
        return false;
    }
    for (int32_t i = 0; i < nF; ++i) {
        if (!tokens.Skip(2)) {
            return false;
        }
        lists.aVertices.resize(lists.aVertices.size() + 3);
        for (int k = 0; k < 3; ++k) {
            int32_t nIndex = 0;
            if (!tokens.Skip(1) || !tokens.ReadIndex(nV, "vertex index", &nIndex)) {
                return false;
            }
            // y and z exchanged: the exporter's right-handed z-up space into the device's left-handed y-up.
            const float* p = &lists.afPositions[static_cast<size_t>(nIndex) * 3];
            MeshVertex& corner = lists.aVertices[CornerRecord(i, k)];
            corner.x = p[0];
            corner.y = p[2];
            corner.z = p[1];
        }
        // Edge flags AB, BC, CA, smoothing group, material id: one integer each, unused.
        for (int k = 0; k < 5; ++k) {
            if (!tokens.Skip(1) || !tokens.ReadInt(&nIgnored)) {
                return false;
            }
        }
    }
    if (!tokens.Skip(1)) {
        return false;
    }

    tokens.SetContext("the texture vertex block of mesh %d", nMesh);
    int32_t nT = 0;
    if (!tokens.Skip(1) || !tokens.ReadCount(kMaxEntries, "texture vertex count", &nT) || !tokens.Skip(2)) {
        return false;
    }
    lists.afTexCoords.clear();
    lists.afTexCoords.reserve(Reservable(nT, tokens) * 2);
    for (int32_t i = 0; i < nT; ++i) {
        float u = 0.0f, v = 0.0f;
        if (!tokens.Skip(1) || !tokens.ReadInt(&nIgnored) || !tokens.ReadFloat(&u) || !tokens.ReadFloat(&v) ||
            !tokens.Skip(1)) {
            return false;
        }
        lists.afTexCoords.insert(lists.afTexCoords.end(), {u, v});
    }
    if (!tokens.Skip(1)) {
        return false;
    }

    tokens.SetContext("the texture face block of mesh %d", nMesh);
    int32_t nTF = 0;
    if (!tokens.Skip(1) || !tokens.ReadCount(kMaxEntries, "texture face count", &nTF)) {
        return false;
    }
    if (nTF < nF) {
        return tokens.Fail("texture face count " + std::to_string(nTF) + " is below the face count " +
                           std::to_string(nF) + " of mesh " + std::to_string(nMesh));
    }
    if (!tokens.Skip(2)) {
        return false;
    }
    for (int32_t i = 0; i < nTF; ++i) {
        if (!tokens.Skip(1) || !tokens.ReadInt(&nIgnored)) {
            return false;
        }
        for (int k = 0; k < 3; ++k) {
            int32_t n = 0;
            if (!tokens.ReadIndex(nT, "texture vertex index", &n)) {
                return false;
            }
            if (i < nF) {  // entries past F are read and dropped
                const float* t = &lists.afTexCoords[static_cast<size_t>(n) * 2];
                MeshVertex& corner = lists.aVertices[CornerRecord(i, k)];
                corner.u = t[0];
                corner.v = t[1];
            }
        }
    }
    if (!tokens.Skip(1)) {
        return false;
    }

    tokens.SetContext("the normal block of mesh %d", nMesh);
    if (!tokens.Skip(2)) {
        return false;
    }
    for (int32_t i = 0; i < nF; ++i) {
        if (!tokens.Skip(1) || !tokens.ReadInt(&nIgnored) || !tokens.Skip(3)) {
            return false;
        }
        for (int k = 0; k < 3; ++k) {  // corners a, b, c
            float n[3] = {};
            if (!tokens.Skip(1) || !tokens.ReadInt(&nIgnored) || !tokens.ReadFloat(&n[0]) ||
                !tokens.ReadFloat(&n[1]) || !tokens.ReadFloat(&n[2])) {
                return false;
            }
            MeshVertex& corner = lists.aVertices[CornerRecord(i, k)];
            corner.nx = n[0];
            corner.ny = n[2];
            corner.nz = n[1];
        }
    }
    return tokens.Skip(1);
}

}  // namespace

std::string ParsedAse::OverBudget(size_t nBytes, size_t nModels)
{
    return "vertex data of " + std::to_string(nBytes) + " bytes" +
           (nModels > 1 ? " for each of " + std::to_string(nModels) + " models" : std::string()) +
           " is over the budget of " + std::to_string(kMaxVertexBytes >> 20) + " MiB";
}

bool ParsedAse::Parse(std::string_view text, bool bNamedTexture, size_t nModels)
{
    *this = ParsedAse();
    m_bNamedTexture = bNamedTexture;
    AseTokens tokens(text);
    return Finish(Read(tokens, std::max<size_t>(nModels, 1)), tokens);
}

bool ParsedAse::ParseFile(const char* szFile, bool bNamedTexture, size_t nModels)
{
    *this = ParsedAse();
    m_bNamedTexture = bNamedTexture;
    FileStream file;
    std::string sWhy;
    if (Failed(file.Open(szFile, kMaxFileBytes, &sWhy))) {
        m_Error = "file " + sWhy;
        return false;
    }
    AseTokens tokens(file);
    return Finish(Read(tokens, std::max<size_t>(nModels, 1)), tokens);
}

bool ParsedAse::Finish(bool bOk, const AseTokens& tokens)
{
    m_bOk = bOk;
    if (!m_bOk) {
        m_Error = tokens.Error();
        m_aNames.clear();
        m_aMeshes.clear();
    }
    return m_bOk;
}

bool ParsedAse::Read(AseTokens& tokens, size_t nModels)
{
    std::string_view token;
    if (!tokens.Next(&token)) {
        return false;
    }
    if (token != "*3DSMAX_ASCIIEXPORT") {
        return tokens.Fail("the first token is not *3DSMAX_ASCIIEXPORT");
    }
    if (!tokens.ReadCount(kMaxMeshes, "mesh count", &m_nMeshes) ||
        !tokens.ReadCount(kMaxTextureNames, "texture name count", &m_nTextures)) {
        return false;
    }
    if (m_bNamedTexture && m_nMeshes != 1) {
        return tokens.Fail("a file with a texture named by the caller must hold one mesh, not " +
                           std::to_string(m_nMeshes));
    }
    if (!m_bNamedTexture) {
        tokens.SetContext("the texture name list", 0);
        for (int32_t i = 0; i < m_nTextures; ++i) {
            if (!tokens.Next(&token)) {
                return false;
            }
            if (token.size() > kMaxTextureName) {
                return tokens.Fail("texture name " + std::to_string(i) + " is longer than 19 characters");
            }
            m_aNames.emplace_back(token);
        }
    }
    const int32_t nTextureSlots = m_bNamedTexture ? 1 : m_nTextures;
    m_aMeshes.resize(static_cast<size_t>(m_nMeshes));
    MeshLists lists;
    size_t nRecordBytes = 0;
    for (int32_t m = 0; m < m_nMeshes; ++m) {
        Mesh& mesh = m_aMeshes[static_cast<size_t>(m)];
        if (!ReadMesh(tokens, m, nTextureSlots, nModels, lists, &nRecordBytes, &mesh.nTextureIndex,
                      &mesh.nVertices, &mesh.nFaces)) {
            return false;
        }
        mesh.aVertices = std::move(lists.aVertices);  // the next mesh starts its list afresh
    }
    return true;
}
