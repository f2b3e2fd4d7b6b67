// Meshes read ahead on a thread load as LoadAse loads the files, failure lines included, and a
// reading serves one load only.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "models/MeshReadAhead.h"
#include "platform/null/RecordingDevice.h"
#include "platform/null/RecordingDeviceObjects.h"
#include "tests/support/AseMeshes.h"
#include "tests/support/TempFiles.h"

namespace {

// What a load leaves behind, copied out as plain values so that it can be compared after the model
// and the device are gone.
struct Loaded {
    Status hr = S_OK;
    std::string sErr;
    std::vector<int32_t> anFaces;
    std::vector<std::vector<uint8_t>> aBuffers;
    std::vector<std::string> aTextures;
};

// Runs one load on a fresh model and device, so two results can differ only through the load
// function. The function takes the model and the device and returns the status.
template <typename LoadFn>
Loaded LoadWith(LoadFn load)
{
    RecordingDevice device;
    // The texture names in these files have no image behind them, so the device has to accept any
    // name.
    device.SetAnyFileMakesTexture(true);
    Model model;
    Loaded loaded;
    // The capture covers the load alone, and the failure line becomes part of the result.
    testing::internal::CaptureStderr();
    loaded.hr = load(model, &device);
    loaded.sErr = testing::internal::GetCapturedStderr();
    loaded.anFaces = model.m_pnFaces;
    for (const VertexBufferRef& pBuffer : model.m_ppVertexBuffers) {
        loaded.aBuffers.push_back(static_cast<const RecordingVertexBuffer&>(*pBuffer).Bytes());
    }
    for (const TextureRef& pTexture : model.m_ppTextures) {
        // A slot without a texture becomes an empty name, which keeps the later slots at their
        // index.
        loaded.aTextures.push_back(pTexture ? static_cast<const RecordingTexture&>(*pTexture).GetFileName()
                                            : "");
    }
    return loaded;
}

void ExpectSame(const Loaded& a, const Loaded& b)
{
    EXPECT_EQ(a.hr, b.hr);
    // Failure lines name the file, so both loads must be given the same path to compare equal.
    EXPECT_EQ(a.sErr, b.sErr);
    EXPECT_EQ(a.anFaces, b.anFaces);
    EXPECT_EQ(a.aBuffers, b.aBuffers);
    EXPECT_EQ(a.aTextures, b.aTextures);
}

}  // namespace

TEST(MeshReadAhead, EachFileLoadsAsLoadAseLoadsIt)
{
    TempFiles files;
    // One good file, one that ends inside its header, and one path that is never written.
    const std::vector<std::string> aFiles = {
        files.Write("two.ase", WriteAse({Grid(4), OneTriangle()}, {"Felt.jpg", "Wood.jpg"})),
        files.Write("cut.ase", "*3DSMAX_ASCIIEXPORT 1"),
        files.Path("missing.ase"),
    };
    MeshReadAhead readAhead;
    readAhead.Start(aFiles);
    for (const std::string& sFile : aFiles) {
        SCOPED_TRACE(sFile);
        // The first load can take the reading made ahead; the second reads the file directly and
        // gives the result to match.
        const Loaded ahead = LoadWith(
            [&](Model& model, Device* pDevice) { return readAhead.Load(model, pDevice, sFile.c_str()); });
        const Loaded direct = LoadWith(
            [&](Model& model, Device* pDevice) { return model.LoadAse(pDevice, sFile.c_str(), ""); });
        ExpectSame(ahead, direct);
    }
    // A further load of the first file, whose reading was already used above. The fixed counts, 4
    // * 4 * 2 = 32 and 1, also show that the loop did not merely compare two empty results.
    EXPECT_EQ(LoadWith([&](Model& model, Device* pDevice) {
                  return readAhead.Load(model, pDevice, aFiles[0].c_str());
              }).anFaces,
              (std::vector<int32_t>{32, 1}));
}

// The reading is used once: a second load of the same name, or a load after the file changed,
// reads the file as it is then.
TEST(MeshReadAhead, ALaterLoadReadsTheFileAgain)
{
    TempFiles files;
    const std::string sFile = files.Write("mesh.ase", WriteAse({Grid(4)}, {"Felt.jpg"}));
    MeshReadAhead readAhead;
    readAhead.Start({sFile});
    const auto load = [&](Model& model, Device* pDevice) {
        return readAhead.Load(model, pDevice, sFile.c_str());
    };
    EXPECT_EQ(LoadWith(load).anFaces, std::vector<int32_t>{32});
    // Same path, new content: a load still served from the first reading would give 32 faces
    // instead of 1.
    files.Write("mesh.ase", WriteAse({OneTriangle()}, {"Felt.jpg"}));
    EXPECT_EQ(LoadWith(load).anFaces, std::vector<int32_t>{1});
}
