#include "tools/lib/AseWriter.h"

#include <cassert>
#include <cstdarg>
#include <cstdio>

#include "tools/lib/FileBytes.h"

namespace {

void Format(std::string& s, const char* szFormat, ...) __attribute__((format(printf, 2, 3)));

void Format(std::string& s, const char* szFormat, ...)
{
    char szLine[256];
    va_list args;
    va_start(args, szFormat);
    std::vsnprintf(szLine, sizeof(szLine), szFormat, args);
    va_end(args);
    s += szLine;
}

// The corner of face k that the file lists at position nFileCorner (0 = A, 1 = B, 2 = C). The reader
// emits C, B, A, so A is the builder's last corner.
const MeshCorner& FileCorner(const MeshTriangle& t, int nFileCorner) { return t.a[2 - nFileCorner]; }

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
    m_aMeshes.push_back({sName, nTextureIndex, mesh});
}

// File coordinates are the exporter's z-up space: (x, z, y) of the game's.
void AseWriter::AppendMesh(std::string& s, const NamedMesh& m)
{
    const auto& aTriangles = m.mesh.Triangles();
    const size_t nFaces = aTriangles.size();
    Format(s, "*GEOMOBJECT {\n\t*NODE_NAME \"%s\"\n\t*MESH {\n\t\t*TIMEVALUE %d\n", m.sName.c_str(), m.nTextureIndex);
    Format(s, "\t\t*MESH_NUMVERTEX %zu\n\t\t*MESH_NUMFACES %zu\n", nFaces * 3, nFaces);
    s += "\t\t*MESH_VERTEX_LIST {\n";
    for (size_t k = 0; k < nFaces; ++k) {
        for (int c = 0; c < 3; ++c) {
            const V3& p = FileCorner(aTriangles[k], c).p;
            Format(s, "\t\t\t*MESH_VERTEX %zu %.5f %.5f %.5f\n", 3 * k + c, p.x, p.z, p.y);
        }
    }
    s += "\t\t}\n\t\t*MESH_FACE_LIST {\n";
    for (size_t k = 0; k < nFaces; ++k) {
        Format(s, "\t\t\t*MESH_FACE %zu: A: %zu B: %zu C: %zu AB: 1 BC: 1 CA: 1 *MESH_SMOOTHING 1 *MESH_MTLID 0\n", k,
               3 * k, 3 * k + 1, 3 * k + 2);
    }
    Format(s, "\t\t}\n\t\t*MESH_NUMTVERTEX %zu\n\t\t*MESH_TVERTLIST {\n", nFaces * 3);
    for (size_t k = 0; k < nFaces; ++k) {
        for (int c = 0; c < 3; ++c) {
            const MeshCorner& corner = FileCorner(aTriangles[k], c);
            Format(s, "\t\t\t*MESH_TVERT %zu %.5f %.5f 0.00000\n", 3 * k + c, corner.u, corner.v);
        }
    }
    Format(s, "\t\t}\n\t\t*MESH_NUMTVFACES %zu\n\t\t*MESH_TFACELIST {\n", nFaces);
    for (size_t k = 0; k < nFaces; ++k) {
        Format(s, "\t\t\t*MESH_TFACE %zu %zu %zu %zu\n", k, 3 * k, 3 * k + 1, 3 * k + 2);
    }
    s += "\t\t}\n\t\t*MESH_NORMALS {\n";
    for (size_t k = 0; k < nFaces; ++k) {
        const V3& n = aTriangles[k].a[0].n;
        Format(s, "\t\t\t*MESH_FACENORMAL %zu %.6f %.6f %.6f\n", k, n.x, n.z, n.y);
        for (int c = 0; c < 3; ++c) {
            const V3& vn = FileCorner(aTriangles[k], c).n;
            Format(s, "\t\t\t\t*MESH_VERTEXNORMAL %zu %.6f %.6f %.6f\n", 3 * k + c, vn.x, vn.z, vn.y);
        }
    }
    s += "\t\t}\n\t}\n}\n";
}

std::string AseWriter::Text() const
{
    std::string s = "*3DSMAX_ASCIIEXPORT ";
    Format(s, "%zu %zu\n", m_aMeshes.size(), m_aTextureNames.size());
    for (const std::string& sName : m_aTextureNames) {
        s += sName + "\n";
    }
    for (const NamedMesh& m : m_aMeshes) {
        AppendMesh(s, m);
    }
    return s;
}

bool AseWriter::WriteFile(const std::string& sPath) const
{
    const std::string s = Text();
    return WriteFileBytes(sPath, s.data(), s.size());
}
