// libFuzzer target of the mesh reader. The first byte chooses whether the caller names the
// texture; the rest is the file's text. Whatever the input, the reader must either load a model
// whose tables agree with its counts or fail with an empty model, within bounds and in time.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "models/MeshVertex.h"
#include "models/Model.h"
#include "platform/null/RecordingDevice.h"

namespace {

void Check(bool bHolds)
{
    if (!bHolds) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize == 0) {
        return 0;
    }
    const bool bNamed = (pData[0] & 1) != 0;
    const std::string_view text(reinterpret_cast<const char*>(pData + 1), nSize - 1);

    RecordingDevice device;
    device.SetRecording(false);
    device.SetAnyFileMakesTexture(true);  // names from the input are never opened as files
    {
        Model model;
        const Status hr = model.LoadAseFromText(&device, "fuzz.ase", text, bNamed ? "Fuzz.jpg" : "");
        if (Succeeded(hr)) {
            const size_t nMeshes = static_cast<size_t>(model.m_nMeshes);
            Check(model.IsLoaded());
            Check(model.m_pnFaces.size() == nMeshes && model.m_pnVertices.size() == nMeshes &&
                  model.m_pnTextureIndex.size() == nMeshes);
            Check(model.m_ppVertexBuffers.size() == (bNamed ? 1 : nMeshes));
            for (size_t m = 0; m < nMeshes; ++m) {
                Check(model.m_pnTextureIndex[m] >= 0 &&
                      static_cast<size_t>(model.m_pnTextureIndex[m]) < model.m_ppTextures.size());
                const VertexBufferRef& pBuffer = model.m_ppVertexBuffers[m];
                Check(model.m_pnFaces[m] == 0
                          ? !pBuffer
                          : pBuffer && pBuffer->GetSize() == static_cast<uint32_t>(model.m_pnFaces[m]) * 96u);
            }
            model.ApplyWorldTransform(&device);
            model.DrawMesh(&device);
        } else {
            Check(hr == E_FAIL && !model.IsLoaded() && model.m_nMeshes == 0 && model.m_nTextures == 0);
            Check(model.m_ppVertexBuffers.empty() && model.m_ppTextures.empty() && model.m_pnFaces.empty());
            Check(device.LiveVertexBuffers() == 0 && device.LiveTextures() == 0);
        }
        model.ReleaseMesh();
    }
    Check(device.LiveVertexBuffers() == 0 && device.LiveTextures() == 0);
    return 0;
}
