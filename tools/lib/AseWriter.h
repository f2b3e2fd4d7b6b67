#pragma once
// Writes meshes in the game's restricted ASE layout: the header carries the mesh count, the
// texture count and the texture names; each mesh's texture index stands after "*TIMEVALUE".
// The reader swaps y and z and reverses each face's corners, so the writer does the same in
// reverse: what the reader rebuilds is exactly the MeshBuilder's triangles.
#include <string>
#include <vector>

#include "tools/lib/MeshBuilder.h"

class AseWriter {
public:
    // Texture names are bare file names of at most 19 characters without blanks.
    explicit AseWriter(std::vector<std::string> aTextureNames);

    void AddMesh(const std::string& sName, int nTextureIndex, const MeshBuilder& mesh);
    std::string Text() const;
    // False (with a stderr line) when the file cannot be written.
    bool WriteFile(const std::string& sPath) const;

private:
    struct NamedMesh {
        std::string sName;
        int nTextureIndex = 0;
        MeshBuilder mesh;
    };
    static void AppendMesh(std::string& s, const NamedMesh& m);

    std::vector<std::string> m_aTextureNames;
    std::vector<NamedMesh> m_aMeshes;
};
