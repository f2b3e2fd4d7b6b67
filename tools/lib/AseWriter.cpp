#include "tools/lib/AseWriter.h"

#include <cassert>

#include "tools/lib/FileBytes.h"

namespace {

// The corner of a triangle that the file lists at position nFileCorner (0 = A, 1 = B, 2 = C). The
// reader emits C, B, A, so A is the builder's last corner.
const MeshCorner& FileCorner(const MeshTriangle& t, int nFileCorner)
{
    return t.a[2 - nFileCorner];
}

// File coordinates are the exporter's z-up space: (x, z, y) of the game's.
std::array<float, 3> FileVector(const V3& v)
{
    return {static_cast<float>(v.x), static_cast<float>(v.z), static_cast<float>(v.y)};
}

// Every triangle gets its own three vertices and texture vertices, numbered 3k, 3k + 1, 3k + 2.
AseMesh FileMesh(const std::string& sName, int nTextureIndex, const MeshBuilder& mesh)
{
    AseMesh m;
    m.sName = sName;
    m.nTextureIndex = nTextureIndex;
    for (const MeshTriangle& t : mesh.Triangles()) {
        const int32_t n = static_cast<int32_t>(m.aVertices.size());
        std::array<std::array<float, 3>, 3> aNormals{};
        for (int c = 0; c < 3; ++c) {
            const MeshCorner& corner = FileCorner(t, c);
            m.aVertices.push_back(FileVector(corner.p));
            m.aTexVertices.push_back({static_cast<float>(corner.u), static_cast<float>(corner.v)});
            aNormals[static_cast<size_t>(c)] = FileVector(corner.n);
        }
        m.aFaces.push_back({n, n + 1, n + 2});
        m.aTexFaces.push_back({n, n + 1, n + 2});
        m.aNormals.push_back(aNormals);
        m.aFaceNormals.push_back(FileVector(t.a[0].n));
    }
    return m;
}

}  // namespace

AseWriter::AseWriter(std::vector<std::string> aTextureNames) : m_aTextureNames(std::move(aTextureNames))
{
    for (const std::string& s : m_aTextureNames) {
        assert(!s.empty() && s.size() <= 19 && s.find(' ') == std::string::npos);
        (void)s;
    }
}

void AseWriter::AddMesh(const std::string& sName, int nTextureIndex, const MeshBuilder& mesh)
{
    assert(nTextureIndex >= 0 && nTextureIndex < static_cast<int>(m_aTextureNames.size()));
    m_aMeshes.push_back(FileMesh(sName, nTextureIndex, mesh));
}

std::string AseWriter::Text() const
{
    return WriteAse(m_aMeshes, m_aTextureNames);
}

bool AseWriter::WriteFile(const std::string& sPath) const
{
    const std::string s = Text();
    return WriteFileBytes(sPath, s.data(), s.size());
}
