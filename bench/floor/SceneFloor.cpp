// The scene floor: the least a program of ours does to show the game's first picture of the table
// from the game's own data files. It reads the layout dorim_scene_layout wrote from the game's own
// first table frame (scene-floor.txt), reads the mesh files whole, then parses them, decodes the
// pictures (with their mipmaps) and makes the overlay font's glyphs on four threads while the
// window and the GL context are made, puts every mesh in one vertex buffer and the pictures in
// one array texture for each size, and draws the scene with one program and one instanced call for
// each run of draws that share a mesh, a texture array and their states (the 106 pieces are one
// call), then the overlay's panels and texts in one more call (FloorOverlay). Run in the data folder:
//     dorim_scene_floor                 shows the picture, repainting on exposure, until closed; a
//                                       key pressed draws it again with a patch where the game's
//                                       status line stands in another colour, as the game's
//                                       cheapest answer to a key (a new status line) draws its
//                                       whole frame again
//     dorim_scene_floor --frames N      draws N frames (draw, glFinish, swap) and prints their cost
//     dorim_scene_floor --layout FILE   draws the picture of another layout (scene-floor-dealt.txt:
//                                       the table once dealt, as the game stands when keys answer)
// The window has the game's context (3.3 core, 16 depth bits), size and place. In the browser the
// floor is a page of its own (scene-floor.html) whose canvas has the game's context there (WebGL 2),
// its data package the data folder at the root, where the program starts; it draws in the page's
// next animation frame and marks it on the page's timeline, and again after each key; the page's
// address may name the layout (?layout=FILE) (FloorLoop_Web.cpp, scene-floor.html).
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/floor/FloorLoop.h"
#include "bench/floor/FloorOverlay.h"
#include "bench/floor/FloorProgram.h"
#include "core/ProcessCpuTime.h"
#include "core/RegularFile.h"
#include "models/ParsedAse.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlSceneShader.h"
#include "platform/gl/MipChain.h"
#include "tests/perf/FloorWindow.h"

namespace {

constexpr int kLoadThreads = 4;

struct LayoutDraw {
    std::string sMesh;  // "FILE:INDEX"
    std::string sTexture;
    float afDiffuse[4] = {};
    uint32_t nBlend = 0, nSource = 0, nDestination = 0, nCull = 0;
    float afMatrix[16] = {};
};

struct Layout {
    std::map<std::string, bool> meshFiles;  // file, whether the caller names its texture
    uint32_t nClear = 0;
    std::vector<LayoutDraw> aDraws;
    FloorOverlay overlay;
};

bool ReadLayout(const char* szFile, Layout* pLayout)
{
    std::ifstream file(szFile);
    std::string sLine;
    while (std::getline(file, sLine)) {
        std::istringstream line(sLine);
        std::string sKind;
        line >> sKind;
        if (sKind == "mesh") {
            std::string sFile;
            int nNamed = 0;
            line >> sFile >> nNamed;
            pLayout->meshFiles[sFile] = nNamed != 0;
        } else if (sKind == "clear") {
            line >> std::hex >> pLayout->nClear >> std::dec;
        } else if (sKind == "draw") {
            LayoutDraw draw;
            std::string sFile;
            int nMesh = 0;
            line >> sFile >> nMesh >> draw.sTexture;
            draw.sMesh = sFile + ":" + std::to_string(nMesh);
            for (float& f : draw.afDiffuse) line >> f;
            line >> draw.nBlend >> draw.nSource >> draw.nDestination >> draw.nCull;
            for (float& f : draw.afMatrix) line >> f;
            if (!line || draw.sTexture == "-") {
                return false;
            }
            pLayout->aDraws.push_back(draw);
        } else if ((sKind == "font" || sKind == "panel" || sKind == "text") &&
                   !pLayout->overlay.ReadLine(sKind, line)) {
            return false;
        }
    }
    return !pLayout->aDraws.empty() && pLayout->overlay.HasFont();
}

// What the loading threads make: the meshes' vertices and the pictures' mipmaps.
struct Loaded {
    std::map<std::string, std::vector<MeshVertex>> meshes;  // by "FILE:INDEX"
    std::map<std::string, MipChain> pictures;
    std::string sFailure;
};

// The text of a mesh file, read whole (FloorReadsMeshesFirst: by the caller, else by its thread).
struct MeshText {
    bool bRead = false;
    std::string sText;
    std::string sWhy;  // when it could not be read
    void Read(const std::string& sFile)
    {
        bRead = true;
        if (Failed(ReadRegularFile(sFile, &sText, &sWhy))) {
            sText.clear();
        }
    }
};

void LoadMeshFile(const std::string& sFile, bool bNamed, MeshText* pText, Loaded* pLoaded, std::mutex* pLock)
{
    if (!pText->bRead) {
        pText->Read(sFile);
    }
    const MeshText& text = *pText;
    ParsedAse parsed;
    const bool bOk = text.sWhy.empty() && parsed.Parse(text.sText, bNamed);
    const std::lock_guard<std::mutex> lock(*pLock);
    if (!bOk) {
        pLoaded->sFailure = sFile + ": " + (text.sWhy.empty() ? parsed.Error() : text.sWhy);
        return;
    }
    for (int32_t i = 0; i < parsed.GetMeshCount(); ++i) {
        pLoaded->meshes[sFile + ":" + std::to_string(i)] =
            parsed.GetMeshes()[static_cast<size_t>(i)].aVertices;
    }
}

void LoadPicture(const std::string& sFile, Loaded* pLoaded, std::mutex* pLock)
{
    DecodedImage image;
    std::string sWhy;
    const bool bOk = Succeeded(TryDecodeImageFile(sFile.c_str(), &image, &sWhy));
    MipChain chain = bOk ? BuildMipChain(std::move(image)) : MipChain();
    const std::lock_guard<std::mutex> lock(*pLock);
    if (!bOk) {
        pLoaded->sFailure = sFile + ": " + sWhy;
        return;
    }
    pLoaded->pictures[sFile] = std::move(chain);
}

void LoadGlyphs(FloorOverlay* pOverlay, Loaded* pLoaded, std::mutex* pLock)
{
    std::string sWhy;
    if (!pOverlay->MakeGlyphs(&sWhy)) {
        const std::lock_guard<std::mutex> lock(*pLock);
        pLoaded->sFailure = sWhy;
    }
}

// Starts the threads that load every file of the layout; join them before reading *pLoaded.
std::vector<std::thread> StartLoading(Layout* pLayout, Loaded* pLoaded, std::mutex* pLock,
                                      std::atomic<size_t>* pnNext, std::vector<std::string>* paJobs,
                                      std::map<std::string, MeshText>* pMeshTexts)
{
    const Layout& layout = *pLayout;
    for (const auto& [sFile, bNamed] : layout.meshFiles) {
        MeshText& text = (*pMeshTexts)[sFile];  // made here, so that the threads only look it up
        if (FloorReadsMeshesFirst()) {
            text.Read(sFile);
        }
        paJobs->push_back("mesh:" + sFile);  // the largest files first
    }
    std::map<std::string, int> pictures;
    for (const LayoutDraw& draw : layout.aDraws) {
        if (pictures[draw.sTexture]++ == 0) {
            paJobs->push_back("picture:" + draw.sTexture);
        }
    }
    paJobs->push_back("font");
    std::vector<std::thread> aThreads;
    for (int i = 0; i < kLoadThreads; ++i) {
        aThreads.emplace_back([pLayout, pLoaded, pLock, pnNext, paJobs, pMeshTexts] {
            for (size_t n = (*pnNext)++; n < paJobs->size(); n = (*pnNext)++) {
                const std::string& sJob = (*paJobs)[n];
                if (sJob == "font") {
                    LoadGlyphs(&pLayout->overlay, pLoaded, pLock);
                } else if (sJob.rfind("mesh:", 0) == 0) {
                    const std::string sFile = sJob.substr(5);
                    LoadMeshFile(sFile, pLayout->meshFiles.at(sFile), &pMeshTexts->at(sFile), pLoaded, pLock);
                } else {
                    LoadPicture(sJob.substr(8), pLoaded, pLock);
                }
            }
        });
    }
    return aThreads;
}

const char kFragmentShader[] = R"(in vec2 vUv;
flat in vec4 vDiffuse;
flat in float vLayer;
uniform sampler2DArray uPictures;
out vec4 oColour;
void main()
{
    vec4 texel = texture(uPictures, vec3(vUv, vLayer));
    oColour = vec4(texel.rgb * vDiffuse.rgb, texel.a);
}
)";

GLenum BlendFactor(uint32_t nFactor)
{
    static const GLenum kFactors[] = {GL_ONE,
                                      GL_ZERO,
                                      GL_ONE,
                                      GL_SRC_COLOR,
                                      GL_ONE_MINUS_SRC_COLOR,
                                      GL_SRC_ALPHA,
                                      GL_ONE_MINUS_SRC_ALPHA,
                                      GL_DST_ALPHA,
                                      GL_ONE_MINUS_DST_ALPHA,
                                      GL_DST_COLOR,
                                      GL_ONE_MINUS_DST_COLOR};
    return nFactor < sizeof(kFactors) / sizeof(kFactors[0]) ? kFactors[nFactor] : GL_ONE;
}

struct Instance {
    float afMatrix[16];
    float afDiffuse[4];
    float fLayer;
};

// One call: a range of the vertex buffer drawn for a run of instances with one array and states.
struct Call {
    GLint nFirst = 0;
    GLsizei nVertices = 0;
    GLuint nArray = 0;
    uint32_t nBlend = 0, nSource = 0, nDestination = 0, nCull = 0;
    size_t nFirstInstance = 0;
    GLsizei nInstances = 0;
};

class Scene {
public:
    bool Build(const Layout& layout, const Loaded& loaded)
    {
        std::map<std::string, std::pair<GLint, GLsizei>> ranges;
        std::vector<MeshVertex> aVertices;
        std::map<std::string, std::pair<GLuint, float>> layers;  // picture: array, layer
        std::vector<Instance> aInstances;
        for (const LayoutDraw& draw : layout.aDraws) {
            if (ranges.count(draw.sMesh) == 0) {
                const auto& aMesh = loaded.meshes.at(draw.sMesh);
                ranges[draw.sMesh] = {static_cast<GLint>(aVertices.size()),
                                      static_cast<GLsizei>(aMesh.size())};
                aVertices.insert(aVertices.end(), aMesh.begin(), aMesh.end());
            }
            if (layers.count(draw.sTexture) == 0) {
                layers[draw.sTexture] = {0, 0.0f};
            }
        }
        MakeArrays(loaded, &layers);
        for (const LayoutDraw& draw : layout.aDraws) {
            const auto [nFirst, nCount] = ranges.at(draw.sMesh);
            const auto [nArray, fLayer] = layers.at(draw.sTexture);
            Instance instance = {};
            std::memcpy(instance.afMatrix, draw.afMatrix, sizeof(instance.afMatrix));
            std::memcpy(instance.afDiffuse, draw.afDiffuse, sizeof(instance.afDiffuse));
            instance.fLayer = fLayer;
            Call call{nFirst,
                      nCount,
                      nArray,
                      draw.nBlend,
                      draw.nSource,
                      draw.nDestination,
                      draw.nCull,
                      aInstances.size(),
                      1};
            if (!m_aCalls.empty() && Joins(m_aCalls.back(), call, aInstances.back(), instance)) {
                Call& last = m_aCalls.back();
                if (last.nFirst == call.nFirst) {
                    ++last.nInstances;
                    aInstances.push_back(instance);
                } else {
                    last.nVertices += call.nVertices;  // the next mesh of the file, drawn the same way
                }
                continue;
            }
            m_aCalls.push_back(call);
            aInstances.push_back(instance);
        }
        Upload(aVertices, aInstances);
        return true;
    }

    void Draw(uint32_t nClear)
    {
        glViewport(0, 0, kFloorClientWidth, kFloorClientHeight);
        glClearColor(((nClear >> 16) & 0xFF) / 255.0f, ((nClear >> 8) & 0xFF) / 255.0f,
                     (nClear & 0xFF) / 255.0f, ((nClear >> 24) & 0xFF) / 255.0f);
        GlClearDepthTo(1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(m_nProgram);
        glBindVertexArray(m_nVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, m_nInstances);
        // The calls before the first blended one last first under a less-than test, as the device
        // draws them: the same picture, the felt drawn after what stands on it.
        const auto firstBlended =
            std::find_if(m_aCalls.begin(), m_aCalls.end(), [](const Call& call) { return call.nBlend != 0; });
        glDepthFunc(GL_LESS);
        for (auto call = std::make_reverse_iterator(firstBlended); call != m_aCalls.rend(); ++call) {
            DrawCall(*call);
        }
        glDepthFunc(GL_LEQUAL);  // the game's depth comparison
        for (auto call = firstBlended; call != m_aCalls.end(); ++call) {
            DrawCall(*call);
        }
    }

    static void DrawCall(const Call& call)
    {
        SetInstances(call.nFirstInstance);
        glBindTexture(GL_TEXTURE_2D_ARRAY, call.nArray);
        call.nBlend != 0 ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        glBlendFunc(BlendFactor(call.nSource), BlendFactor(call.nDestination));
        call.nCull != 1 ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        glFrontFace(call.nCull == 2 ? GL_CCW : GL_CW);
        glDrawArraysInstanced(GL_TRIANGLES, call.nFirst, call.nVertices, call.nInstances);
    }

    bool MakeProgram()
    {
        m_nProgram = LinkFloorProgram(kSceneVertexShader, kFragmentShader);  // the device's own vertex shader
        glGenVertexArrays(1, &m_nVertexArray);
        return m_nProgram != 0;
    }
    size_t GetCallCount() const { return m_aCalls.size(); }

private:
    // Another draw joins the last call when it has the call's array and states and is the same
    // mesh again, or the next mesh in the buffer with the same matrix and picture.
    static bool Joins(const Call& last, const Call& call, const Instance& lastInstance,
                      const Instance& instance)
    {
        if (last.nArray != call.nArray || last.nBlend != call.nBlend || last.nSource != call.nSource ||
            last.nDestination != call.nDestination || last.nCull != call.nCull) {
            return false;
        }
        if (last.nFirst == call.nFirst && last.nVertices == call.nVertices) {
            return true;
        }
        return last.nInstances == 1 && last.nFirst + last.nVertices == call.nFirst &&
               std::memcmp(&lastInstance, &instance, sizeof(Instance)) == 0;
    }

    // One array texture for each size of picture, a layer for each picture.
    void MakeArrays(const Loaded& loaded, std::map<std::string, std::pair<GLuint, float>>* pLayers)
    {
        std::map<std::pair<uint32_t, uint32_t>, std::vector<std::string>> bySize;
        for (auto& [sPicture, place] : *pLayers) {
            const MipChain& chain = loaded.pictures.at(sPicture);
            auto& aNames = bySize[{chain[0].nWidth, chain[0].nHeight}];
            place.second = static_cast<float>(aNames.size());
            aNames.push_back(sPicture);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (const auto& [size, aNames] : bySize) {
            const MipChain& shape = loaded.pictures.at(aNames[0]);
            GLuint nArray = 0;
            glGenTextures(1, &nArray);
            glBindTexture(GL_TEXTURE_2D_ARRAY, nArray);
            glTexStorage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLsizei>(shape.size()), GL_RGBA8,
                           static_cast<GLsizei>(size.first), static_cast<GLsizei>(size.second),
                           static_cast<GLsizei>(aNames.size()));
            for (size_t nLayer = 0; nLayer < aNames.size(); ++nLayer) {
                const MipChain& chain = loaded.pictures.at(aNames[nLayer]);
                for (size_t nLevel = 0; nLevel < chain.size(); ++nLevel) {
                    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLint>(nLevel), 0, 0,
                                    static_cast<GLint>(nLayer), static_cast<GLsizei>(chain[nLevel].nWidth),
                                    static_cast<GLsizei>(chain[nLevel].nHeight), 1, GL_RGBA, GL_UNSIGNED_BYTE,
                                    chain[nLevel].aRgba.data());
                }
            }
            glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
            glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            for (const std::string& sName : aNames) {
                (*pLayers)[sName].first = nArray;
            }
        }
    }

    void Upload(const std::vector<MeshVertex>& aVertices, const std::vector<Instance>& aInstances)
    {
        glBindVertexArray(m_nVertexArray);
        glGenBuffers(1, &m_nVertices);
        glBindBuffer(GL_ARRAY_BUFFER, m_nVertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(aVertices.size() * sizeof(MeshVertex)),
                     aVertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, u)));
        glGenBuffers(1, &m_nInstances);
        glBindBuffer(GL_ARRAY_BUFFER, m_nInstances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(aInstances.size() * sizeof(Instance)),
                     aInstances.data(), GL_STATIC_DRAW);
        for (GLuint n = 3; n <= 8; ++n) {
            glEnableVertexAttribArray(n);
            glVertexAttribDivisor(n, 1);
        }
    }

    // Points the instance attributes at the call's first instance (GL 3.3 has no base instance).
    static void SetInstances(size_t nFirstInstance)
    {
        const size_t nBase = nFirstInstance * sizeof(Instance);
        for (GLuint nColumn = 0; nColumn < 4; ++nColumn) {
            glVertexAttribPointer(3 + nColumn, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(nBase + nColumn * 4 * sizeof(float)));
        }
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(nBase + offsetof(Instance, afDiffuse)));
        glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(nBase + offsetof(Instance, fLayer)));
    }

    GLuint m_nProgram = 0;
    GLuint m_nVertexArray = 0;
    GLuint m_nVertices = 0;
    GLuint m_nInstances = 0;
    std::vector<Call> m_aCalls;
};

// The patch of the status line's text, in one of two colours by the count of keys pressed; none
// before the first, so the first picture is the game's.
void DrawKeyPatch(int nKeys)
{
    constexpr int kLeft = 10, kTop = 555, kWidth = 380, kHeight = 20;  // the game's status line
    if (nKeys == 0) {
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(kLeft, kFloorClientHeight - kTop - kHeight, kWidth, kHeight);
    const float fRed = nKeys % 2 != 0 ? 0.9f : 0.2f;
    glClearColor(fRed, 0.9f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// Draws nFrames frames back to back, each waited for and presented, and prints their mean cost.
void TimeFrames(SDL_Window* pWindow, Scene* pScene, const Layout& layout, int nFrames)
{
    const double fCpuStart = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < nFrames; ++i) {
        pScene->Draw(layout.nClear);
        layout.overlay.Draw();
        glFinish();
        SDL_GL_SwapWindow(pWindow);
    }
    const double fWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("frames %d calls %zu wall_ms %.3f cpu_ms %.3f\n", nFrames, pScene->GetCallCount(),
                1000.0 * fWall / nFrames, 1000.0 * (ProcessCpuSeconds() - fCpuStart) / nFrames);
}

}  // namespace

int main(int argc, char** argv)
{
    int nTimedFrames = 0;
    const char* szLayout = "scene-floor.txt";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) {
            nTimedFrames = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--layout") == 0) {
            szLayout = argv[i + 1];
        }
    }
    // Static: in the browser the page's animation frames draw them after main has handed over.
    static Layout layout;
    if (!ReadLayout(szLayout, &layout)) {
        std::fprintf(stderr, "dorim_scene_floor: no readable %s in the working folder\n", szLayout);
        return 1;
    }
    Loaded loaded;
    std::mutex lock;
    std::atomic<size_t> nNext{0};
    std::vector<std::string> aJobs;
    std::map<std::string, MeshText> meshTexts;
    std::vector<std::thread> aThreads = StartLoading(&layout, &loaded, &lock, &nNext, &aJobs, &meshTexts);
    const auto joinLoaders = [&aThreads] {
        for (std::thread& thread : aThreads) {
            thread.join();
        }
        aThreads.clear();
    };

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        joinLoaders();
        return 1;
    }
    SDL_Window* pWindow = OpenSceneFloorWindow();
    SDL_GLContext context = pWindow != nullptr ? SDL_GL_CreateContext(pWindow) : nullptr;
    static Scene scene;
    if (context == nullptr || !scene.MakeProgram()) {
        std::fprintf(stderr, "dorim_scene_floor: no window, GL context or program (%s)\n", SDL_GetError());
        joinLoaders();
        SDL_Quit();
        return 1;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // the game's depth comparison
    glCullFace(GL_BACK);
    joinLoaders();
    if (!loaded.sFailure.empty()) {
        std::fprintf(stderr, "dorim_scene_floor: %s\n", loaded.sFailure.c_str());
        SDL_Quit();
        return 1;
    }
    scene.Build(layout, loaded);
    loaded = Loaded();  // the pictures are on the device now
    if (!layout.overlay.Build(kFloorClientWidth, kFloorClientHeight)) {
        std::fprintf(stderr, "dorim_scene_floor: no program for the overlay\n");
        SDL_Quit();
        return 1;
    }

    if (nTimedFrames > 0) {
        TimeFrames(pWindow, &scene, layout, nTimedFrames);
    } else {
        static int nKeys = 0;
        PresentSceneFloor(
            [pWindow] {
                scene.Draw(layout.nClear);
                layout.overlay.Draw();
                DrawKeyPatch(nKeys);
                SDL_GL_SwapWindow(pWindow);
            },
            [] { ++nKeys; });
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(pWindow);
    SDL_Quit();
    return 0;
}
