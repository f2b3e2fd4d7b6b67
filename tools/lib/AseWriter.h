#pragma once
// Writes meshes in the game's restricted ASE layout, with the exporter's usual keywords and the
// blocks the reader skips (a comment, node name and transform): the header carries the mesh
// count, the texture count and the texture names; each mesh's texture index stands after
// "*TIMEVALUE". One writer for the data tools, the tests and the benchmarks: WriteAse takes the
// file's own coordinates, AseWriter builds them from MeshBuilder triangles in the game's.
#include <array>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/lib/MeshBuilder.h"

struct AseMesh {
    std::string sName;  // the node name; empty: "Object" and the mesh's number
    int32_t nTextureIndex = 0;
    std::vector<std::array<float, 3>> aVertices;                // file coordinates (z up)
    std::vector<std::array<int32_t, 3>> aFaces;                 // corners a, b, c
    std::vector<std::array<float, 2>> aTexVertices;             // u, v
    std::vector<std::array<int32_t, 3>> aTexFaces;              // one per face
    std::vector<std::array<std::array<float, 3>, 3>> aNormals;  // per face, corners a, b, c; empty: (0, 0, 1)
    std::vector<std::array<float, 3>> aFaceNormals;             // per face; empty: (0, 0, 1)
};

// Appends printf-formatted text (lines of the writer are short).
__attribute__((format(printf, 2, 3))) inline void AppendFormatted(std::string& s, const char* szFormat, ...)
{
    char line[256];
    va_list args;
    va_start(args, szFormat);
    std::vsnprintf(line, sizeof line, szFormat, args);
    va_end(args);
    s += line;
}

// The file's text. nMeshCount >= 0 writes that count into the header instead of the real one.
inline std::string WriteAse(const std::vector<AseMesh>& aMeshes, const std::vector<std::string>& aNames,
                            int32_t nMeshCount = -1)
{
    std::string s;
    AppendFormatted(s, "*3DSMAX_ASCIIEXPORT\t%d %d\n",
                    nMeshCount >= 0 ? nMeshCount : static_cast<int>(aMeshes.size()),
                    static_cast<int>(aNames.size()));
    for (const std::string& name : aNames) {
        AppendFormatted(s, "%s\n", name.c_str());
    }
    AppendFormatted(s, "*COMMENT \"AsciiExport Version  2,00 - Mon Jan 01 00:00:00 2001\"\n");
    for (size_t m = 0; m < aMeshes.size(); ++m) {
        const AseMesh& mesh = aMeshes[m];
        if (mesh.sName.empty()) {
            AppendFormatted(s, "*GEOMOBJECT {\n\t*NODE_NAME \"Object%02d\"\n\t*NODE_TM {\n",
                            static_cast<int>(m));
        } else {
            AppendFormatted(s, "*GEOMOBJECT {\n\t*NODE_NAME \"%s\"\n\t*NODE_TM {\n", mesh.sName.c_str());
        }
        AppendFormatted(s, "\t\t*TM_ROW0 1.0000\t0.0000\t0.0000\n\t\t*TM_POS 0.0000\t0.0000\t0.0000\n\t}\n");
        AppendFormatted(s, "\t*MESH {\n\t\t*TIMEVALUE %d\n", mesh.nTextureIndex);
        AppendFormatted(s, "\t\t*MESH_NUMVERTEX %d\n\t\t*MESH_NUMFACES %d\n",
                        static_cast<int>(mesh.aVertices.size()), static_cast<int>(mesh.aFaces.size()));
        AppendFormatted(s, "\t\t*MESH_VERTEX_LIST {\n");
        for (size_t i = 0; i < mesh.aVertices.size(); ++i) {
            const auto& v = mesh.aVertices[i];
            AppendFormatted(s, "\t\t\t*MESH_VERTEX %4d\t%.4f\t%.4f\t%.4f\n", static_cast<int>(i), v[0], v[1],
                            v[2]);
        }
        AppendFormatted(s, "\t\t}\n\t\t*MESH_FACE_LIST {\n");
        for (size_t i = 0; i < mesh.aFaces.size(); ++i) {
            const auto& f = mesh.aFaces[i];
            AppendFormatted(
                s,
                "\t\t\t*MESH_FACE %4d:    A: %4d B: %4d C: %4d AB:    1 BC:    1 CA:    0\t *MESH_SMOOTHING "
                "1 \t"
                "*MESH_MTLID 0\n",
                static_cast<int>(i), f[0], f[1], f[2]);
        }
        AppendFormatted(s, "\t\t}\n\t\t*MESH_NUMTVERTEX %d\n\t\t*MESH_TVERTLIST {\n",
                        static_cast<int>(mesh.aTexVertices.size()));
        for (size_t i = 0; i < mesh.aTexVertices.size(); ++i) {
            const auto& t = mesh.aTexVertices[i];
            AppendFormatted(s, "\t\t\t*MESH_TVERT %d\t%.4f\t%.4f\t0.0000\n", static_cast<int>(i), t[0], t[1]);
        }
        AppendFormatted(s, "\t\t}\n\t\t*MESH_NUMTVFACES %d\n\t\t*MESH_TFACELIST {\n",
                        static_cast<int>(mesh.aTexFaces.size()));
        for (size_t i = 0; i < mesh.aTexFaces.size(); ++i) {
            const auto& t = mesh.aTexFaces[i];
            AppendFormatted(s, "\t\t\t*MESH_TFACE %d\t%d\t%d\t%d\n", static_cast<int>(i), t[0], t[1], t[2]);
        }
        AppendFormatted(s, "\t\t}\n\t\t*MESH_NORMALS {\n");
        const std::array<float, 3> kUp{0.0f, 0.0f, 1.0f};
        for (size_t i = 0; i < mesh.aFaces.size(); ++i) {
            const std::array<float, 3> f = i < mesh.aFaceNormals.size() ? mesh.aFaceNormals[i] : kUp;
            AppendFormatted(s, "\t\t\t*MESH_FACENORMAL %d\t%.4f\t%.4f\t%.4f\n", static_cast<int>(i), f[0],
                            f[1], f[2]);
            for (int k = 0; k < 3; ++k) {
                const std::array<float, 3> n = i < mesh.aNormals.size() ? mesh.aNormals[i][k] : kUp;
                AppendFormatted(s, "\t\t\t\t*MESH_VERTEXNORMAL %d\t%.4f\t%.4f\t%.4f\n", mesh.aFaces[i][k],
                                n[0], n[1], n[2]);
            }
        }
        AppendFormatted(s, "\t\t}\n\t}\n\t*PROP_MOTIONBLUR 0\n}\n");
    }
    return s;
}

// Collects MeshBuilder meshes and writes them. The reader swaps y and z and reverses each face's
// corners, so the writer does the same in reverse: what the reader rebuilds is exactly the
// builder's triangles.
class AseWriter {
public:
    // Texture names are bare file names of at most 19 characters without blanks.
    explicit AseWriter(std::vector<std::string> aTextureNames);

    void AddMesh(const std::string& sName, int nTextureIndex, const MeshBuilder& mesh);
    std::string Text() const;
    // False (with a stderr line) when the file cannot be written.
    bool WriteFile(const std::string& sPath) const;

private:
    std::vector<std::string> m_aTextureNames;
    std::vector<AseMesh> m_aMeshes;
};
