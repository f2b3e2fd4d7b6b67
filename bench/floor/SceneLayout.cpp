// Writes what the scene floor draws: the game's first frame of the table, run headless on the
// recording device, as one line per mesh draw. A draw names the mesh by its file and its place in
// the file (found by comparing the drawn vertices with every mesh of the data folder's files), its
// texture file, and the states and the world-view-projection matrix it was drawn with; then the
// overlay drawn over them: its font, its panels and its texts. Run in the data folder:
//     dorim_scene_layout OUTPUT            the first table frame, the deal about to start
//     dorim_scene_layout OUTPUT --dealt    the frame once the deal has ended and the human is due
//                                          to put down: the picture the game answers keys over
// Lines: "mesh FILE NAMED" for each mesh file (NAMED 1: the caller names its texture), "clear ARGB",
// then "draw FILE MESH TEXTURE|- R G B A BLEND SOURCE DESTINATION CULL M00..M33" in drawing order,
// "font HEIGHT WEIGHT ITALIC ANTIALIASED FACE", then "panel LEFT TOP RIGHT BOTTOM ARGB" and
// "text LEFT TOP RIGHT BOTTOM ARGB TEXT" in drawing order.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "models/ParsedAse.h"
#include "platform/null/RecordingDeviceObjects.h"
#include "tests/app/GameDriver.h"

namespace {

struct MeshPlace {
    std::string sFile;
    int32_t nMesh = 0;
    bool bNamedTexture = false;
};

// Every mesh of every .ase file in the working folder, by its vertex bytes.
std::map<std::string, MeshPlace> ReadMeshes()
{
    std::map<std::string, MeshPlace> meshes;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        if (entry.path().extension() != ".ase") {
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        for (const bool bNamed : {false, true}) {
            ParsedAse parsed;
            if (!parsed.Parse(text.str(), bNamed)) {
                continue;
            }
            for (int32_t i = 0; i < parsed.GetMeshCount(); ++i) {
                const auto& aVertices = parsed.GetMeshes()[static_cast<size_t>(i)].aVertices;
                const std::string sBytes(reinterpret_cast<const char*>(aVertices.data()),
                                         aVertices.size() * sizeof(MeshVertex));
                meshes.emplace(sBytes, MeshPlace{entry.path().filename().string(), i, bNamed});
            }
            break;
        }
    }
    return meshes;
}

float Channel(uint32_t nColour, int nShift)
{
    return static_cast<float>((nColour >> nShift) & 0xFFu) / 255.0f;
}

// The device state a draw depends on, followed through the records as the GL device follows it.
struct DrawState {
    Matrix4 world = Matrix4::Identity();
    Matrix4 view = Matrix4::Identity();
    Matrix4 projection = Matrix4::Identity();
    Material material;
    uint32_t nAmbient = 0;
    bool bLighting = true;
    uint32_t anStates[16] = {1, 0, 0, 0, 1, 0, 2, 1, 3};  // by RenderState, the device's defaults
    const Texture* pTexture = nullptr;
    const VertexBuffer* pBuffer = nullptr;

    void Follow(const DeviceRecord& r)
    {
        switch (r.call) {
            case DeviceCall::SetTransform:
                (r.transform == TransformType::World  ? world
                 : r.transform == TransformType::View ? view
                                                      : projection) = r.matrix;
                break;
            case DeviceCall::SetMaterial:
                material = r.material;
                break;
            case DeviceCall::SetRenderState:
                anStates[static_cast<uint32_t>(r.renderState)] = r.nValue;
                nAmbient = r.renderState == RenderState::Ambient ? r.nValue : nAmbient;
                bLighting = r.renderState == RenderState::Lighting ? r.nValue != 0 : bLighting;
                break;
            case DeviceCall::SetTexture:
                pTexture = r.nStage == 0 ? r.pTexture : pTexture;
                break;
            case DeviceCall::SetStreamSource:
                pBuffer = r.nStage == 0 ? r.pBuffer : pBuffer;
                break;
            default:
                break;
        }
    }
    void Diffuse(float* pafColour) const
    {
        if (!bLighting) {
            std::fill(pafColour, pafColour + 4, 1.0f);
            return;
        }
        pafColour[0] =
            std::clamp(material.ambient.r * Channel(nAmbient, 16) + material.emissive.r, 0.0f, 1.0f);
        pafColour[1] =
            std::clamp(material.ambient.g * Channel(nAmbient, 8) + material.emissive.g, 0.0f, 1.0f);
        pafColour[2] =
            std::clamp(material.ambient.b * Channel(nAmbient, 0) + material.emissive.b, 0.0f, 1.0f);
        pafColour[3] = std::clamp(material.diffuse.a, 0.0f, 1.0f);
    }
    uint32_t State(RenderState state) const { return anStates[static_cast<uint32_t>(state)]; }
};

bool WriteLayout(const std::vector<DeviceRecord>& aRecords, size_t nFrameStart, const char* szOut)
{
    const std::map<std::string, MeshPlace> meshes = ReadMeshes();
    std::map<const Texture*, std::string> textureFiles;
    std::FILE* pOut = std::fopen(szOut, "w");
    if (pOut == nullptr) {
        std::perror(szOut);
        return false;
    }
    std::map<std::string, bool> files;
    for (const auto& [sBytes, place] : meshes) {
        files[place.sFile] = place.bNamedTexture;
    }
    for (const auto& [sFile, bNamed] : files) {
        std::fprintf(pOut, "mesh %s %d\n", sFile.c_str(), bNamed ? 1 : 0);
    }
    DrawState state;
    FontDescription font;
    std::vector<const DeviceRecord*> aOverlay;
    int nUnknown = 0;
    for (size_t i = 0; i < aRecords.size(); ++i) {
        const DeviceRecord& r = aRecords[i];
        if (r.call == DeviceCall::CreateTextureFromFile) {
            textureFiles[r.pTexture] = r.text;
        }
        if (r.call == DeviceCall::CreateTextFont) {
            font = r.font;  // the overlay draws with the last one made
        }
        state.Follow(r);
        if (i < nFrameStart) {
            continue;
        }
        if (r.call == DeviceCall::Clear) {
            std::fprintf(pOut, "clear %08X\n", r.nColour);
        }
        if (r.call == DeviceCall::FontFillRect || r.call == DeviceCall::FontDrawText) {
            aOverlay.push_back(&r);
        }
        if (r.call != DeviceCall::DrawTriangleList || state.pBuffer == nullptr) {
            continue;
        }
        const auto& aBytes = static_cast<const RecordingVertexBuffer*>(state.pBuffer)->Bytes();
        const size_t nFirst = r.nStartVertex * sizeof(MeshVertex);
        const size_t nCount = static_cast<size_t>(r.nTriangles) * 3 * sizeof(MeshVertex);
        const auto mesh =
            meshes.find(std::string(reinterpret_cast<const char*>(aBytes.data()) + nFirst, nCount));
        if (mesh == meshes.end()) {
            ++nUnknown;
            continue;
        }
        const auto texture = textureFiles.find(state.pTexture);
        float afDiffuse[4] = {};
        state.Diffuse(afDiffuse);
        const Matrix4 wvp = state.world * state.view * state.projection;
        std::fprintf(pOut, "draw %s %d %s %.6g %.6g %.6g %.6g %u %u %u %u", mesh->second.sFile.c_str(),
                     mesh->second.nMesh, texture != textureFiles.end() ? texture->second.c_str() : "-",
                     afDiffuse[0], afDiffuse[1], afDiffuse[2], afDiffuse[3],
                     state.State(RenderState::AlphaBlendEnable), state.State(RenderState::SourceBlend),
                     state.State(RenderState::DestinationBlend), state.State(RenderState::CullMode));
        for (const auto& row : wvp.m) {
            for (const float f : row) {
                std::fprintf(pOut, " %.9g", f);
            }
        }
        std::fprintf(pOut, "\n");
    }
    std::fprintf(pOut, "font %d %d %d %d %s\n", font.nHeight, font.nWeight, font.bItalic ? 1 : 0,
                 font.bAntiAliased ? 1 : 0, font.szFaceName);
    for (const DeviceRecord* pRecord : aOverlay) {
        const TextRect& rect = pRecord->rect;
        const bool bText = pRecord->call == DeviceCall::FontDrawText;
        std::fprintf(pOut, "%s %d %d %d %d %08X%s%s\n", bText ? "text" : "panel", rect.nLeft, rect.nTop,
                     rect.nRight, rect.nBottom, pRecord->nColour, bText ? " " : "",
                     bText ? pRecord->text.c_str() : "");
    }
    std::fclose(pOut);
    if (nUnknown > 0) {
        std::fprintf(stderr, "dorim_scene_layout: %d draws of vertices no mesh file holds\n", nUnknown);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool bDealt = argc == 3 && std::strcmp(argv[2], "--dealt") == 0;
    if (argc != 2 && !bDealt) {
        std::fprintf(stderr, "usage: dorim_scene_layout OUTPUT [--dealt] (in the data folder)\n");
        return 2;
    }
    SetClockForTests([] { return 0; });
    // The first frame: the deal at its own pace, so that it shows the stacks. Dealt: no pauses, so
    // that the deal ends within a few frames.
    GameDriver game(true, bDealt ? 0.0 : 1.0);
    if (bDealt && !game.UntilHumanMustPutDown()) {
        std::fprintf(stderr, "dorim_scene_layout: the deal did not end\n");
        return 1;
    }
    // The first frame that draws the models still has the device's first transforms (the camera
    // is applied after the models); the one after it is the picture the player sees first.
    for (int nFrame = 0; nFrame < 10 && game.Device().Count(DeviceCall::DrawTriangleList) == 0; ++nFrame) {
        game.Frame();
    }
    const size_t nFrameStart = game.Device().Records().size();
    game.Frame();
    return WriteLayout(game.Device().Records(), nFrameStart, argv[1]) ? 0 : 1;
}
