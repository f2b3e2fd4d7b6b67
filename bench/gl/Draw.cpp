// Frame cost of the game's scene on the real GL device (llvmpipe here): 106 textured piece meshes
// with their own draws, world matrices and textures (54 faces, read ahead as the game reads them),
// beside the same triangles in one draw call (the lower bound), the cost of an unchanged frame that
// is recorded and compared but not drawn, and the cost of making one face texture. Every drawn
// frame ends with glFinish, so times are real.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/ImageDecoder.h"
#include "models/MeshVertex.h"
#include "platform/gl/GlDevice.h"
#include "tests/support/HeadlessGlContext.h"
#include "tests/support/JpegBytes.h"

namespace {

// The window size also sets the projection's aspect ratio and the number of pixels read back at
// the end, 800 * 600 = 480,000.
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;
constexpr int kPieces = 106;
constexpr int kFaces = 54;  // two of each face but the two jokers, as the game's set
constexpr int kGridU = 4;   // quads along each face: 6 * 4 * 3 * 2 = 144 triangles a piece
constexpr int kGridV = 3;

// What all the benchmarks and main share, built once by TheScene. Members are destroyed in reverse
// order, so the buffers and textures go before the device, and the device before the GL context;
// keep pContext and pDevice first.
struct Scene {
    std::unique_ptr<HeadlessGlContext> pContext;
    std::unique_ptr<GlDevice> pDevice;
    // Read by the decoding and texture benchmarks, and also the stem of the 54 names in
    // aFaceFiles.
    std::string sFaceFile;
    std::vector<std::string> aFaceFiles;
    std::vector<VertexBufferRef> aPieces;
    std::vector<TextureRef> aTextures;
    std::vector<Matrix4> aWorlds;
    // The vertices of all 106 pieces, already moved to their places on the table.
    VertexBufferRef pAllInOne;
    uint32_t nPieceTriangles = 0;
};

// One face of a 4 x 6 x 1 piece, as a grid of quads, corners clockwise seen from outside.
void AddFace(const Vector3& vCentre, const Vector3& vU, const Vector3& vV, std::vector<MeshVertex>* pOut)
{
    // Maps a grid index to -1..1 across the face and to 0..1 in the texture: i = 1 of 4 gives su =
    // -0.5, a quarter of the way along vU, and u = 0.25.
    auto corner = [&](int i, int j) {
        const float su = 2.0f * static_cast<float>(i) / kGridU - 1.0f;
        const float sv = 2.0f * static_cast<float>(j) / kGridV - 1.0f;
        const Vector3 p = vCentre + vU * su + vV * sv;
        return MeshVertex{p.x, p.y, p.z, 0, 0, 0, (su + 1) / 2, (sv + 1) / 2};
    };
    for (int i = 0; i < kGridU; ++i) {
        for (int j = 0; j < kGridV; ++j) {
            // Two triangles share the diagonal from (i, j) to (i + 1, j + 1). Nothing is indexed,
            // so a face takes 4 * 3 * 6 = 72 vertices and a piece 432.
            pOut->insert(pOut->end(), {corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j),
                                       corner(i + 1, j + 1), corner(i, j + 1)});
        }
    }
}

// The sizes are half extents. In each call vU cross vV points out of the box, which is what gives
// AddFace its clockwise corners; flipping the sign of one of the two vectors would turn that face
// inside out.
std::vector<MeshVertex> PieceMesh()
{
    std::vector<MeshVertex> aVertices;
    const float x = 2.0f, y = 0.5f, z = 3.0f;
    AddFace({0, 0, -z}, {x, 0, 0}, {0, -y, 0}, &aVertices);
    AddFace({0, 0, z}, {-x, 0, 0}, {0, -y, 0}, &aVertices);
    AddFace({-x, 0, 0}, {0, 0, -z}, {0, -y, 0}, &aVertices);
    AddFace({x, 0, 0}, {0, 0, z}, {0, -y, 0}, &aVertices);
    AddFace({0, -y, 0}, {x, 0, 0}, {0, 0, z}, &aVertices);
    AddFace({0, y, 0}, {x, 0, 0}, {0, 0, -z}, &aVertices);
    return aVertices;
}

// Copies the vertices into a new buffer and returns it, or null when the buffer cannot be made or
// locked.
VertexBufferRef Upload(GlDevice* pDevice, const std::vector<MeshVertex>& aVertices)
{
    VertexBufferRef pBuffer;
    const auto nBytes = static_cast<uint32_t>(aVertices.size() * sizeof(MeshVertex));
    uint8_t* pData = nullptr;
    if (Failed(pDevice->CreateVertexBuffer(nBytes, kVertexFormatMesh, &pBuffer)) ||
        Failed(pBuffer->Lock(0, 0, &pData, 0))) {
        return nullptr;
    }
    std::copy_n(reinterpret_cast<const uint8_t*>(aVertices.data()), nBytes, pData);
    pBuffer->Unlock();
    return pBuffer;
}

// A face-sized image (128 x 256) with some detail, so the decoder has real work; nTint tells the
// faces apart.
bool WriteFaceJpeg(const std::string& sPath, int nTint = 0)
{
    constexpr int kW = 128, kH = 256;
    std::vector<uint8_t> aRgb(kW * kH * 3);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            uint8_t* p = &aRgb[static_cast<size_t>((y * kW + x) * 3)];
            // Blocks of 9 x 13 pixels, inked where column plus row divides by 3: the block at (0,
            // 0) is inked, its right neighbour is not, and the one at x = 27 is again.
            const bool bInk = ((x / 9) + (y / 13)) % 3 == 0;
            p[0] = bInk ? 200 : 240;
            // Each value fits a byte: the tint reaches 30 + 53 = 83, and the shades run down to
            // 230 - 31 = 199 and up to 200 + 31 = 231.
            p[1] = static_cast<uint8_t>(bInk ? 30 + nTint : 230 - x / 4);
            p[2] = static_cast<uint8_t>(bInk ? 40 : 200 + y / 8);
        }
    }
    const std::string sJpeg = EncodeJpeg(aRgb, kW, kH, 90, TJSAMP_420);
    if (sJpeg.empty()) {
        return false;
    }
    std::ofstream(sPath, std::ios::binary).write(sJpeg.data(), static_cast<std::streamsize>(sJpeg.size()));
    return true;
}

// Set once when the scene is built. The frames recorded later set only the world matrix, texture
// and vertex buffer, and rely on everything here staying in force.
void SetGameStates(GlDevice* pDevice)
{
    pDevice->SetRenderState(RenderState::Lighting, 0);
    pDevice->SetRenderState(RenderState::DepthEnable, 1);
    pDevice->SetTextureStageState(0, TextureStageState::MinFilter,
                                  static_cast<uint32_t>(TextureFilter::Linear));
    pDevice->SetTextureStageState(0, TextureStageState::MagFilter,
                                  static_cast<uint32_t>(TextureFilter::Linear));
    // The eye is as high as it is far back, so it looks down at 45 degrees; the field of view,
    // 0.785398 radians, is 45 degrees as well.
    pDevice->SetTransform(TransformType::View, Matrix4::LookAtLH({0, 70, -70}, {0, 0, 0}, {0, 1, 0}));
    pDevice->SetTransform(
        TransformType::Projection,
        Matrix4::PerspectiveFovLH(0.785398f, static_cast<float>(kWidth) / kHeight, 1.0f, 500.0f));
    pDevice->SetVertexFormat(kVertexFormatMesh);
}

// Builds the scene on the first call and returns the same one afterwards. A failure is kept too:
// later calls return null without another try, and each benchmark then skips itself.
Scene* TheScene()
{
    static std::unique_ptr<Scene> s_pScene = [] {
        auto pScene = std::make_unique<Scene>();
        std::string sWhy;
        // The order matters: the device is created only once there is a GL context for it to work
        // on.
        if (Failed(HeadlessGlContext::Create(kWidth, kHeight, &pScene->pContext, &sWhy)) ||
            Failed(GlDevice::Create(&pScene->pDevice))) {
            std::fprintf(stderr, "no GL device: %s\n", sWhy.c_str());
            return std::unique_ptr<Scene>();
        }
        GlDevice* pDevice = pScene->pDevice.get();
        pDevice->SetBackBufferSize(kWidth, kHeight);
        // The process id keeps two runs at the same time from sharing files.
        pScene->sFaceFile = "/tmp/dorim-bench-face-" + std::to_string(getpid()) + ".jpg";
        if (!WriteFaceJpeg(pScene->sFaceFile)) {
            return std::unique_ptr<Scene>();
        }
        std::vector<std::string> aPieceFaces;
        for (int i = 0; i < kFaces; ++i) {
            pScene->aFaceFiles.push_back(pScene->sFaceFile + "." + std::to_string(i) + ".jpg");
            if (!WriteFaceJpeg(pScene->aFaceFiles.back(), i)) {
                return std::unique_ptr<Scene>();
            }
        }
        for (int i = 0; i < kPieces; ++i) {
            // Pieces 0 to 53 take faces 0 to 53 and pieces 54 to 105 take faces 0 to 51 again, so
            // faces 52 and 53 are used once.
            aPieceFaces.push_back(pScene->aFaceFiles[static_cast<size_t>(i % kFaces)]);
        }
        // Must come before the CreateTextureFromFile calls below, which ask for the same names in
        // the same order.
        pDevice->PrefetchTextureFiles(aPieceFaces);
        const std::vector<MeshVertex> aPiece = PieceMesh();
        pScene->nPieceTriangles = static_cast<uint32_t>(aPiece.size() / 3);
        std::vector<MeshVertex> aAll;
        for (int i = 0; i < kPieces; ++i) {
            // Tilted first, then placed in rows of 13. Piece 17 is tilted 2 * 0.3 = 0.6 radians
            // and stands in column 4, row 1, at x = -12, z = -22.
            const Matrix4 world = Matrix4::RotationX(0.3f * static_cast<float>(i % 5)) *
                                  Matrix4::Translation(static_cast<float>(i % 13) * 6.0f - 36.0f, 0.0f,
                                                       static_cast<float>(i / 13) * 8.0f - 30.0f);
            pScene->aWorlds.push_back(world);
            pScene->aPieces.push_back(Upload(pDevice, aPiece));
            TextureRef pTexture;
            pDevice->CreateTextureFromFile(aPieceFaces[static_cast<size_t>(i)].c_str(), &pTexture);
            pScene->aTextures.push_back(pTexture);
            // The world matrix is applied here, on a copy of each vertex, so the single buffer can
            // be drawn with one matrix and still show the pieces in the same places.
            for (MeshVertex v : aPiece) {
                const Vector3 p = TransformPoint({v.x, v.y, v.z}, world);
                v.x = p.x;
                v.y = p.y;
                v.z = p.z;
                aAll.push_back(v);
            }
        }
        pScene->pAllInOne = Upload(pDevice, aAll);
        SetGameStates(pDevice);
        return pScene;
    }();
    return s_pScene.get();
}

// Left by the two drawing benchmarks for main's comparison. Each run overwrites its figure, and
// zero means that the benchmark has not measured anything, for example because a filter left it
// out.
double g_fPerPieceSeconds = 0.0;
double g_fOneCallSeconds = 0.0;

// One frame as the game draws it: a world matrix, texture and buffer per piece.
void RecordPieces(Scene* pScene, int nMove)
{
    GlDevice* pDevice = pScene->pDevice.get();
    // Clears to plain blue, the colour main later takes for uncovered window; change both
    // together.
    pDevice->Clear(kClearTarget | kClearDepth, 0x000000FF, 1.0f, 0);
    pDevice->BeginScene();
    for (int i = 0; i < kPieces; ++i) {
        Matrix4 world = pScene->aWorlds[static_cast<size_t>(i)];
        // Raises each piece by a thousandth of a unit per step. A new nMove makes the frame differ
        // from the one shown, so RenderFrame(false) draws it; a repeated nMove lets it be skipped.
        world.m[3][1] += 0.001f * static_cast<float>(nMove);
        pDevice->SetTransform(TransformType::World, world);
        pDevice->SetTexture(0, pScene->aTextures[static_cast<size_t>(i)].get());
        pDevice->SetStreamSource(0, pScene->aPieces[static_cast<size_t>(i)].get(), sizeof(MeshVertex));
        pDevice->DrawTriangleList(0, pScene->nPieceTriangles);
    }
    pDevice->EndScene();
}

double MeanSeconds(const benchmark::State& state, double fTotal)
{
    return state.iterations() > 0 ? fTotal / static_cast<double>(state.iterations()) : 0.0;
}

void BM_PiecesOwnDrawCalls(benchmark::State& state)
{
    Scene* pScene = TheScene();
    if (pScene == nullptr) {
        state.SkipWithError("no GL context");
        return;
    }
    double fTotal = 0.0;
    int nMove = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        RecordPieces(pScene, ++nMove);
        pScene->pDevice->RenderFrame(false);
        // Waiting inside the timed span counts the drawing itself and not just the handing over of
        // commands.
        pScene->pContext->Finish();
        fTotal += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    g_fPerPieceSeconds = MeanSeconds(state, fTotal);
    // A rate counter is divided by the measured time, which UseRealTime makes wall time, so this
    // is frames per second.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = kPieces;
}
BENCHMARK(BM_PiecesOwnDrawCalls)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SameTrianglesOneDrawCall(benchmark::State& state)
{
    Scene* pScene = TheScene();
    if (pScene == nullptr) {
        state.SkipWithError("no GL context");
        return;
    }
    GlDevice* pDevice = pScene->pDevice.get();
    double fTotal = 0.0;
    int nMove = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pDevice->Clear(kClearTarget | kClearDepth, 0x000000FF, 1.0f, 0);
        pDevice->BeginScene();
        // The vertices are already in world space, so the matrix carries only the small lift that
        // keeps each frame new.
        pDevice->SetTransform(TransformType::World,
                              Matrix4::Translation(0, 0.001f * static_cast<float>(++nMove), 0));
        // One draw call can use only one texture here, so all pieces show the first face.
        pDevice->SetTexture(0, pScene->aTextures[0].get());
        pDevice->SetStreamSource(0, pScene->pAllInOne.get(), sizeof(MeshVertex));
        // 144 * 106 = 15,264 triangles, as many as the separate draws add up to.
        pDevice->DrawTriangleList(0, pScene->nPieceTriangles * kPieces);
        pDevice->EndScene();
        pDevice->RenderFrame(false);
        pScene->pContext->Finish();
        fTotal += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    g_fOneCallSeconds = MeanSeconds(state, fTotal);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SameTrianglesOneDrawCall)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a frame costs while nothing moves: recorded, compared with the shown one, not drawn.
void BM_UnchangedFrameSkipped(benchmark::State& state)
{
    Scene* pScene = TheScene();
    if (pScene == nullptr) {
        state.SkipWithError("no GL context");
        return;
    }
    // Shows the frame once before timing, so that even the first iteration has an identical frame
    // to be compared with.
    RecordPieces(pScene, 0);
    pScene->pDevice->RenderFrame(false);
    for (auto _ : state) {
        RecordPieces(pScene, 0);
        // RenderFrame returns true when it drew. That would make the figure the cost of a drawn
        // frame, so the run is ended with an error.
        if (pScene->pDevice->RenderFrame(false)) {
            state.SkipWithError("an unchanged frame was drawn");
            break;
        }
    }
}
BENCHMARK(BM_UnchangedFrameSkipped)->Unit(benchmark::kMicrosecond);

void BM_DecodeFaceJpeg(benchmark::State& state)
{
    // Only the face file is needed from the scene; the decoding does not touch the device.
    Scene* pScene = TheScene();
    if (pScene == nullptr) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        DecodedImage image;
        DecodeImageFile(pScene->sFaceFile.c_str(), &image);
        benchmark::DoNotOptimize(image.aRgba.data());
    }
}
BENCHMARK(BM_DecodeFaceJpeg)->Unit(benchmark::kMicrosecond);

// Decoding, upload and the mipmap chain, finished.
void BM_FaceTextureFromFile(benchmark::State& state)
{
    Scene* pScene = TheScene();
    if (pScene == nullptr) {
        state.SkipWithError("no GL context");
        return;
    }
    // The texture reference ends with the iteration, so letting go of it is timed too. The file is
    // not among those handed to PrefetchTextureFiles, so that read-ahead does not shorten the
    // load.
    for (auto _ : state) {
        TextureRef pTexture;
        pScene->pDevice->CreateTextureFromFile(pScene->sFaceFile.c_str(), &pTexture);
        pScene->pContext->Finish();
        benchmark::DoNotOptimize(pTexture.get());
    }
}
BENCHMARK(BM_FaceTextureFromFile)->Unit(benchmark::kMicrosecond);

}  // namespace

// Written out instead of using BENCHMARK_MAIN because the summary needs the scene after the
// benchmarks have run.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    // Builds the scene now if no selected benchmark has asked for it.
    if (Scene* pScene = TheScene()) {
        std::printf("renderer: %s\n", pScene->pContext->Renderer().c_str());
        // The pieces must really cover the window, or the figures measure nothing.
        RecordPieces(pScene, -1);
        // The lift of -1 is one no benchmark uses, so this frame differs from whichever was shown
        // last.
        pScene->pDevice->RenderFrame(true);
        std::vector<uint32_t> aPixels;
        pScene->pDevice->ReadPixels(0, 0, kWidth, kHeight, &aPixels);
        // Masks off the top byte and counts the pixels that are not the clear colour.
        const auto nCovered = std::count_if(aPixels.begin(), aPixels.end(),
                                            [](uint32_t c) { return (c & 0xFFFFFF) != 0x0000FF; });
        std::printf("pieces cover %.1f%% of the window\n",
                    100.0 * static_cast<double>(nCovered) / static_cast<double>(aPixels.size()));
        // The ratio is time over time: 20 ms against 5 ms prints 50.0 fps, 200.0 fps and ratio
        // 4.00.
        if (g_fPerPieceSeconds > 0.0 && g_fOneCallSeconds > 0.0) {
            std::printf("106 draw calls: %.1f fps, one draw call: %.1f fps, ratio %.2f\n",
                        1.0 / g_fPerPieceSeconds, 1.0 / g_fOneCallSeconds,
                        g_fPerPieceSeconds / g_fOneCallSeconds);
        }
        std::printf("the pieces' frame: %u GL draw calls\n", pScene->pDevice->GetDrawCallsLastFrame());
        // The face files can go only now, since the decoding and texture benchmarks read them in
        // every iteration.
        std::remove(pScene->sFaceFile.c_str());
        for (const std::string& sFace : pScene->aFaceFiles) {
            std::remove(sFace.c_str());
        }
    }
    benchmark::Shutdown();
    return 0;
}
