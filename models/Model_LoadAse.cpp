// Model::LoadAse: the file's text is read by ParsedAse as it comes, and the model built from that
// reading. Bad data fails the whole load with one stderr line, and the model stays empty.
#include "models/Model.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "models/MeshVertex.h"
#include "models/ParsedAse.h"

namespace {

// A vertex buffer holding the records, or empty when the device cannot make or lock one.
VertexBufferRef MakeVertexBuffer(Device* pDevice, const std::vector<MeshVertex>& aVertices)
{
    VertexBufferRef pBuffer;
    // The cast cannot truncate, since LoadAseFromParsed has already held the whole reading to 64
    // MiB. Two faces make 6 records, 192 bytes. A mesh without faces gets no buffer, and
    // DrawSubset passes over it.
    const uint32_t nBytes = static_cast<uint32_t>(aVertices.size() * sizeof(MeshVertex));
    if (nBytes == 0 || Failed(pDevice->CreateVertexBuffer(nBytes, kVertexFormatMesh, &pBuffer)) || !pBuffer ||
        pBuffer->GetSize() < nBytes) {
        return {};
    }
    uint8_t* pData = nullptr;
    if (Failed(pBuffer->Lock(0, 0, &pData, 0)) || !pData) {
        return {};
    }
    std::memcpy(pData, aVertices.data(), nBytes);
    pBuffer->Unlock();
    return pBuffer;
}

Status FailLoad(const char* szName, const std::string& why)
{
    Model::ReportLoadFailure(szName, why);
    return E_FAIL;
}

}  // namespace

void Model::ReportLoadFailure(const char* szName, const std::string& sWhy)
{
    std::fprintf(stderr, "%s: cannot load mesh: %s\n", szName, sWhy.c_str());
}

bool Model::FitsVertexBudget(const ParsedAse& parsed, size_t nModels, std::string* psWhy)
{
    // Each face costs 3 records of 32 bytes, 96 in all, so one model may hold 699050 faces over
    // all its meshes, and 106 models sharing a reading 6594 each. *psWhy is written only on
    // refusal.
    size_t nBytes = 0;
    for (const ParsedAse::Mesh& mesh : parsed.GetMeshes()) {
        nBytes += mesh.aVertices.size() * sizeof(MeshVertex);
    }
    // Both factors are bounded (1024 meshes of a million faces, 106 models): no overflow in 64 bits.
    if (nBytes * nModels <= kMaxVertexBytes) {
        return true;
    }
    *psWhy = ParsedAse::OverBudget(nBytes, nModels);
    return false;
}

Status Model::LoadAse(Device* pDevice, const char* szFile, const char* szTexture)
{
    // Gives up the old meshes before the file is read, so this model does not hold them beside the
    // new data; the release in LoadAseFromParsed then finds nothing to do.
    ReleaseMesh();
    ParsedAse parsed;
    // The result is not tested here: LoadAseFromParsed checks Succeeded() and prints the one
    // failure line.
    parsed.ParseFile(szFile, szTexture != nullptr && szTexture[0] != '\0');
    return LoadAseFromParsed(pDevice, szFile, parsed, szTexture);
}

Status Model::LoadAseFromText(Device* pDevice, const char* szName, std::string_view text,
                              const char* szTexture)
{
    ParsedAse parsed;
    parsed.Parse(text, szTexture != nullptr && szTexture[0] != '\0');
    return LoadAseFromParsed(pDevice, szName, parsed, szTexture);
}

Status Model::LoadAseFromParsed(Device* pDevice, const char* szName, const ParsedAse& parsed,
                                const char* szTexture)
{
    ReleaseMesh();
    const std::string_view passedTexture = szTexture ? szTexture : "";
    const bool bNamed = !passedTexture.empty();
    if (passedTexture.size() > ParsedAse::kMaxTextureName) {
        return FailLoad(szName,
                        "texture name \"" + std::string(passedTexture) + "\" is longer than 19 characters");
    }
    // A reading made for a named texture keeps no names, and one made without may hold many
    // meshes, so the table sizes chosen below hold only when both sides agree.
    if (bNamed != parsed.IsNamedTexture()) {
        return FailLoad(szName, bNamed
                                    ? "the text was read for its own texture names, not for a named texture"
                                    : "the text was read for a named texture, not for its own names");
    }
    // ParsedAse records the mode before it reads, so a failed file still passes the check above
    // and reports its own error.
    if (!parsed.Succeeded()) {
        return FailLoad(szName, parsed.Error());
    }
    std::string sOverBudget;
    if (!FitsVertexBudget(parsed, 1, &sOverBudget)) {
        return FailLoad(szName, sOverBudget);
    }

    const std::vector<ParsedAse::Mesh>& aMeshes = parsed.GetMeshes();
    // One buffer is enough for a named texture because such a reading succeeds only with exactly
    // one mesh.
    std::vector<VertexBufferRef> aBuffers(bNamed ? 1 : aMeshes.size());
    std::vector<TextureRef> aTextures(bNamed ? 1 : static_cast<size_t>(parsed.GetTextureCount()));
    std::vector<bool> abTried(aTextures.size(), false);
    for (size_t m = 0; m < aMeshes.size(); ++m) {
        // A slot already loaded for an earlier mesh is reused; a failed image stays empty.
        const size_t nSlot = static_cast<size_t>(aMeshes[m].nTextureIndex);
        if (!abTried[nSlot]) {
            // Marked before the attempt, so a missing image is tried once and not once per mesh:
            // with texture indices 0, 1, 0 the third mesh makes no call.
            abTried[nSlot] = true;
            const std::string name = bNamed ? std::string(passedTexture) : parsed.GetTextureNames()[nSlot];
            pDevice->CreateTextureFromFile(name.c_str(), &aTextures[nSlot]);
        }
        aBuffers[m] = MakeVertexBuffer(pDevice, aMeshes[m].aVertices);
    }

    m_nMeshes = parsed.GetMeshCount();
    m_nTextures = parsed.GetTextureCount();
    m_ppVertexBuffers = std::move(aBuffers);
    m_ppTextures = std::move(aTextures);
    // Appending relies on these tables being empty, which the ReleaseMesh at the top ensures.
    for (const ParsedAse::Mesh& mesh : aMeshes) {
        m_pnVertices.push_back(mesh.nVertices);
        m_pnFaces.push_back(mesh.nFaces);
        m_pnTextureIndex.push_back(mesh.nTextureIndex);
    }
    // Set last, once the tables that DrawSubset indexes are filled.
    m_bLoaded = true;
    return S_OK;
}
