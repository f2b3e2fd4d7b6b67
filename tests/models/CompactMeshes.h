#pragma once
// Mesh files of a given size for the tests of the vertex budget and of the memory a load takes.
#include <cstdint>
#include <string>

// nMeshes meshes of nFaces faces each over three vertices and one texture vertex, every token as
// short as the layout allows: about 87 bytes of text make a face's 96 bytes of records.
inline std::string CompactMeshes(int32_t nMeshes, int32_t nFaces)
{
    std::string sText = "*3DSMAX_ASCIIEXPORT " + std::to_string(nMeshes) + " 1 t.jpg\n";
    const std::string sFaces = std::to_string(nFaces);
    for (int32_t m = 0; m < nMeshes; ++m) {
        sText += "*MESH *TIMEVALUE 0 V 3 F " + sFaces + "\nL { v 0 0 0 0 v 1 1 0 0 v 2 0 1 0 }\nL {\n";
        for (int32_t i = 0; i < nFaces; ++i) {
            sText += "F 0: A 0 B 1 C 2 D 0 E 0 G 0 H 0 I 0\n";
        }
        sText += "}\nT 1 L { t 0 0 0 0 }\nT " + sFaces + " L {\n";
        for (int32_t i = 0; i < nFaces; ++i) {
            sText += "t 0 0 0 0\n";
        }
        sText += "}\nN {\n";
        for (int32_t i = 0; i < nFaces; ++i) {
            sText += "n 0 x y z v 0 0 0 1 v 1 0 0 1 v 2 0 0 1\n";
        }
        sText += "}\n";
    }
    return sText;
}
