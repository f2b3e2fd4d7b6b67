/*
 * Turns meshes held in memory into one text: WriteAse writes the header and the texture names,
 * then one block for each mesh, sending each piece through AppendFormatted onto the same string.
 * OneTriangle and Grid build meshes that a test can pass straight on or change first. The counts
 * in the text come from the lists' sizes, except the header's mesh count, which a caller can
 * override. Indices are not checked against the lists, so a mesh with a bad index is written as it
 * stands. Tests search the result for exact pieces of text, so labels, tabs and padding are part
 * of what they rely on.
 */
#pragma once
// Writes mesh files in the restricted ASE layout the reader expects, with the exporter's usual
// keywords and some blocks the reader skips (node name, transform), for tests and benchmarks.
#include <array>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct AseMesh {
    // Written as the value of *TIMEVALUE, which is where the reader takes the index into the name
    // list from.
    int32_t nTextureIndex = 0;
    std::vector<std::array<float, 3>> aVertices;                // file coordinates (z up)
    std::vector<std::array<int32_t, 3>> aFaces;                 // corners a, b, c
    std::vector<std::array<float, 2>> aTexVertices;             // u, v
    std::vector<std::array<int32_t, 3>> aTexFaces;              // one per face
    std::vector<std::array<std::array<float, 3>, 3>> aNormals;  // per face, corners a, b, c; empty: (0, 0, 1)
};

// Appends printf-formatted text (lines of the writer are short).
__attribute__((format(printf, 2, 3))) inline void AppendFormatted(std::string& s, const char* szFormat, ...)
{
    // One call's text has to fit in 255 characters plus the ending zero; vsnprintf cuts off what
    // is longer.
    char line[256];
    va_list args;
    va_start(args, szFormat);
    std::vsnprintf(line, sizeof line, szFormat, args);
    va_end(args);
    s += line;
}

// A nMeshCount of 0 or more goes into the header in place of the real count, so the header can
// disagree with the blocks that follow; -1 writes the real count.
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
        AppendFormatted(s, "*GEOMOBJECT {\n\t*NODE_NAME \"Object%02d\"\n\t*NODE_TM {\n", static_cast<int>(m));
        AppendFormatted(s, "\t\t*TM_ROW0 1.0000\t0.0000\t0.0000\n\t\t*TM_POS 0.0000\t0.0000\t0.0000\n\t}\n");
        AppendFormatted(s, "\t*MESH {\n\t\t*TIMEVALUE %d\n", mesh.nTextureIndex);
        AppendFormatted(s, "\t\t*MESH_NUMVERTEX %d\n\t\t*MESH_NUMFACES %d\n",
                        static_cast<int>(mesh.aVertices.size()), static_cast<int>(mesh.aFaces.size()));
        AppendFormatted(s, "\t\t*MESH_VERTEX_LIST {\n");
        for (size_t i = 0; i < mesh.aVertices.size(); ++i) {
            const auto& v = mesh.aVertices[i];
            // The index is padded to four places, so vertex 1 reads "*MESH_VERTEX    1", and
            // coordinates get four decimals, so 4 reads "4.0000". Edits and cuts in the tests look
            // for these spellings.
            AppendFormatted(s, "\t\t\t*MESH_VERTEX %4d\t%.4f\t%.4f\t%.4f\n", static_cast<int>(i), v[0], v[1],
                            v[2]);
        }
        AppendFormatted(s, "\t\t}\n\t\t*MESH_FACE_LIST {\n");
        for (size_t i = 0; i < mesh.aFaces.size(); ++i) {
            const auto& f = mesh.aFaces[i];
            // Only the face number and the corners vary; edge flags, smoothing group and material
            // are fixed filler that keeps the token count of a face constant.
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
        // Runs over the faces, not the normals, so each face gets one face normal and three corner
        // normals even if aNormals is short or empty.
        for (size_t i = 0; i < mesh.aFaces.size(); ++i) {
            AppendFormatted(s, "\t\t\t*MESH_FACENORMAL %d\t0.0000\t0.0000\t1.0000\n", static_cast<int>(i));
            for (int k = 0; k < 3; ++k) {
                // The choice is made per face: with two faces and one entry in aNormals, face 1
                // gets (0, 0, 1) for its three corners.
                const std::array<float, 3> n =
                    i < mesh.aNormals.size() ? mesh.aNormals[i][k] : std::array<float, 3>{0.0f, 0.0f, 1.0f};
                // The number before the normal is the vertex the face names at this corner, not
                // the corner's own number k.
                AppendFormatted(s, "\t\t\t\t*MESH_VERTEXNORMAL %d\t%.4f\t%.4f\t%.4f\n", mesh.aFaces[i][k],
                                n[0], n[1], n[2]);
            }
        }
        AppendFormatted(s, "\t\t}\n\t}\n\t*PROP_MOTIONBLUR 0\n}\n");
    }
    return s;
}

// A mesh of one triangle: vertices (1, 2, 3), (4, 5, 6), (7, 8, 9), uvs (0.25, 0.75), (0.5, 0), (1, 1).
inline AseMesh OneTriangle(int32_t nTextureIndex = 0)
{
    AseMesh mesh;
    mesh.nTextureIndex = nTextureIndex;
    // Nine different coordinates, so exchanged axes or corners show up in a comparison.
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
    // Both loops include nSide, since n quads in a row need n + 1 vertices: Grid(4) has 25
    // vertices and 32 faces.
    for (int32_t y = 0; y <= nSide; ++y) {
        for (int32_t x = 0; x <= nSide; ++x) {
            mesh.aVertices.push_back({static_cast<float>(x) * 0.125f, static_cast<float>(y) * 0.125f, 0.5f});
            // Texture coordinates run from 0 to 1 across the whole grid. nSide must be at least 1,
            // as 0 would divide by zero here.
            mesh.aTexVertices.push_back({static_cast<float>(x) / nSide, static_cast<float>(y) / nSide});
        }
    }
    for (int32_t y = 0; y < nSide; ++y) {
        for (int32_t x = 0; x < nSide; ++x) {
            // The quad's first corner; a row is nSide + 1 vertices long. For nSide 4, x 1 and y 1,
            // n is 6 and the faces are (6, 7, 12) and (6, 12, 11).
            const int32_t n = y * (nSide + 1) + x;
            mesh.aFaces.push_back({n, n + 1, n + nSide + 2});
            mesh.aFaces.push_back({n, n + nSide + 2, n + nSide + 1});
        }
    }
    // Vertices and texture vertices were added in the same order, so the same indices fit both.
    // aNormals stays empty, which WriteAse turns into (0, 0, 1).
    mesh.aTexFaces = mesh.aFaces;
    return mesh;
}
