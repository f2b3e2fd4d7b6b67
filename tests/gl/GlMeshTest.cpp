// A box read through the mesh reader shows its outside faces: the reader's mirroring and corner
// reversal together with the device's culling keep the game's winding.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "models/Model.h"
#include "tests/gl/GlFixture.h"

namespace {

// One side of the unit box: vU and vV span its plane, so Corner can build its four corners from
// signs alone.
struct FaceSpec {
    Vector3 vNormal;
    Vector3 vU;  // vU x vV = vNormal (left-handed: corners turn clockwise seen from outside)
    Vector3 vV;
    Rgb colour;
};

// Order: -z, +z, -x, +x, -y, +y; each face shows its own stripe of the texture.
const FaceSpec kFaces[] = {
    {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}, {255, 0, 0}},    {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 255, 0}},
    {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}, {255, 255, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, 255, 255}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {255, 0, 255}},   {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, {255, 255, 255}},
};
// Texels per stripe; the image is 6 * 16 = 96 wide and 16 high.
constexpr int kStripe = 16;

// Starts at the face's centre, half a unit along the normal, and steps half a unit each way. For
// the -z face, signs (-1, -1) give (-0.5, 0.5, -0.5), its top left seen from outside.
Vector3 Corner(const FaceSpec& face, float su, float sv)
{
    return face.vNormal * 0.5f + face.vU * (0.5f * su) + face.vV * (0.5f * sv);
}

// The file holds what the reader turns back into the box: y and z exchanged, corners reversed.
void WriteBoxFile(const char* szFile)
{
    std::ofstream out(szFile);
    out << "*3DSMAX_ASCIIEXPORT 1 0\n*GEOMOBJECT {\n*NODE_NAME \"Box\"\n*MESH {\n*TIMEVALUE 0\n"
        << "*MESH_NUMVERTEX 24\n*MESH_NUMFACES 12\n*MESH_VERTEX_LIST {\n";
    // This order walks round the face, so corners 0 1 2 3 turn clockwise from outside and both
    // triangles can share the diagonal 0-2.
    const float afSigns[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Faces share no vertices, since each needs its own texture coordinates: face f owns 4f to 4f
    // + 3, and the triangle lists below rely on that.
    int n = 0;
    for (const FaceSpec& face : kFaces) {
        for (const auto& sign : afSigns) {
            const Vector3 p = Corner(face, sign[0], sign[1]);
            out << "*MESH_VERTEX " << n++ << " " << p.x << " " << p.z << " " << p.y << "\n";
        }
    }
    out << "}\n*MESH_FACE_LIST {\n";
    auto writeFace = [&out](int k, int a, int b, int c) {
        out << "*MESH_FACE " << k << ": A: " << a << " B: " << b << " C: " << c
            << " AB: 1 BC: 1 CA: 1 *MESH_SMOOTHING 1 *MESH_MTLID 0\n";
    };
    for (int f = 0; f < 6; ++f) {  // game triangles (0 1 2) and (0 2 3), written reversed
        // For f = 1 the two lines list 6 5 4 and 7 6 4.
        writeFace(2 * f, 4 * f + 2, 4 * f + 1, 4 * f);
        writeFace(2 * f + 1, 4 * f + 3, 4 * f + 2, 4 * f);
    }
    out << "}\n*MESH_NUMTVERTEX 24\n*MESH_TVERTLIST {\n";
    for (int f = 0; f < 6; ++f) {
        for (int i = 0; i < 4; ++i) {
            // Uses only the middle half of the stripe, 4 texels from its edges, so filtering does
            // not mix in a neighbour's colour. For f = 2, u is 36/96 or 44/96.
            const float u =
                (static_cast<float>(f * kStripe) + (i == 1 || i == 2 ? 12.0f : 4.0f)) / (6 * kStripe);
            out << "*MESH_TVERT " << 4 * f + i << " " << u << " " << (i >= 2 ? 0.75f : 0.25f) << " 0\n";
        }
    }
    out << "}\n*MESH_NUMTVFACES 12\n*MESH_TFACELIST {\n";
    for (int f = 0; f < 6; ++f) {
        // Texture vertices were written in step with the positions, so the same indices, reversed
        // alike, keep each corner with its own u and v.
        out << "*MESH_TFACE " << 2 * f << " " << 4 * f + 2 << " " << 4 * f + 1 << " " << 4 * f << "\n";
        out << "*MESH_TFACE " << 2 * f + 1 << " " << 4 * f + 3 << " " << 4 * f + 2 << " " << 4 * f << "\n";
    }
    out << "}\n*MESH_NORMALS {\n";
    for (int f = 0; f < 6; ++f) {
        const Vector3& v = kFaces[f].vNormal;
        for (int t = 0; t < 2; ++t) {
            out << "*MESH_FACENORMAL " << 2 * f + t << " " << v.x << " " << v.z << " " << v.y << "\n";
            for (int i = 0; i < 3; ++i) {
                out << "*MESH_VERTEXNORMAL 0 " << v.x << " " << v.z << " " << v.y << "\n";
            }
        }
    }
    out << "}\n}\n}\n";
}

void WriteStripes(const char* szFile)
{
    std::vector<uint8_t> aRgb(6 * kStripe * kStripe * 3);
    for (int y = 0; y < kStripe; ++y) {
        for (int x = 0; x < 6 * kStripe; ++x) {
            // Colour depends on x alone, for example x = 40 gives stripe 2, yellow, so the check
            // does not depend on the direction of v.
            const Rgb& c = kFaces[x / kStripe].colour;
            uint8_t* p = &aRgb[static_cast<size_t>((y * 6 * kStripe + x) * 3)];
            p[0] = static_cast<uint8_t>(c.r);
            p[1] = static_cast<uint8_t>(c.g);
            p[2] = static_cast<uint8_t>(c.b);
        }
    }
    ASSERT_TRUE(WriteJpeg(szFile, 6 * kStripe, kStripe, aRgb));
}

// Files are opened by bare name, as the game opens them from its data folder.
class WorkingFolder {
public:
    WorkingFolder() : m_Old(std::filesystem::current_path()), m_New(TempPath("mesh"))
    {
        std::filesystem::create_directories(m_New);
        std::filesystem::current_path(m_New);
    }
    // Runs on a failed ASSERT too. The working folder belongs to the whole process, so it is put
    // back before the temporary one is removed.
    ~WorkingFolder()
    {
        std::filesystem::current_path(m_Old);
        std::filesystem::remove_all(m_New);
    }

private:
    std::filesystem::path m_Old;
    std::filesystem::path m_New;
};

using GlMesh = GlFixture;

TEST_F(GlMesh, BoxReadFromItsFileShowsItsOutsideFaces)
{
    // Declared before the model, so it is destroyed after it.
    WorkingFolder folder;
    WriteBoxFile("box.ase");
    WriteStripes("box.jpg");
    Model box;
    ASSERT_EQ(box.LoadAse(m_pDevice.get(), "box.ase", "box.jpg"), S_OK);
    ASSERT_EQ(m_pDevice->GetLiveTextures(), 1u);

    struct View {
        const char* szName;
        Vector3 vEye;
        Vector3 vUp;
        Rgb facing;
    };
    // The view from above takes +z as up, because an up vector along the line of sight would leave
    // the view matrix undefined.
    const View aViews[] = {
        {"from the front (-z)", {0, 0, -3}, {0, 1, 0}, kFaces[0].colour},
        {"from behind (+z)", {0, 0, 3}, {0, 1, 0}, kFaces[1].colour},
        {"from the right (+x)", {3, 0, 0}, {0, 1, 0}, kFaces[3].colour},
        {"from above (+y)", {0, 3, 0}, {0, 0, 1}, kFaces[5].colour},
    };
    SetGameStates();
    const float fAspect = static_cast<float>(kWidth) / static_cast<float>(kHeight);
    // The field of view is 45 degrees. The near side, 2.5 away, has about 1.04 visible above and
    // below the centre and the box fills 0.5 of it, leaving the window's corners clear.
    m_pDevice->SetTransform(TransformType::Projection,
                            Matrix4::PerspectiveFovLH(0.785398f, fAspect, 0.1f, 100.0f));
    for (const View& view : aViews) {
        SCOPED_TRACE(view.szName);
        m_pDevice->SetTransform(TransformType::View, Matrix4::LookAtLH(view.vEye, {0, 0, 0}, view.vUp));
        BeginFrame();
        box.ApplyWorldTransform(m_pDevice.get());
        box.DrawMesh(m_pDevice.get());
        EndFrame();
        // With the winding turned round, the near side would be culled and the far one seen from
        // within: green instead of red in the first view. The tolerance allows for JPEG loss.
        EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), view.facing, 24)) << Pixel(kWidth / 2, kHeight / 2);
        EXPECT_TRUE(Near(Pixel(2, 2), Rgb{0, 0, 255}, 0)) << "the box stays inside the window";
    }
    // Released while box is still in scope, so the zero counts below test ReleaseMesh and not the
    // destructor.
    box.ReleaseMesh();
    BeginFrame();
    EndFrame();
    EXPECT_EQ(m_pDevice->GetLiveBuffers(), 0u);
    EXPECT_EQ(m_pDevice->GetLiveTextures(), 0u);
}

}  // namespace
