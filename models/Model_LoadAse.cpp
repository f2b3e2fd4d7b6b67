// Model::LoadAse: the file is read whole into memory, its text read by ParsedAse, and the model
// built from that reading. Bad data fails the whole load with one stderr line, and the model stays
// empty.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "models/MeshVertex.h"
#include "models/Model.h"
#include "models/ParsedAse.h"

namespace {

// A file may be at most 1 GiB.
constexpr size_t kMaxFileBytes = size_t{1} << 30;

struct FileCloser {
    void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};

bool ReadWholeFile(const char* szFile, std::string* pText, const char** pszWhy)
{
    std::unique_ptr<std::FILE, FileCloser> pFile(std::fopen(szFile, "rb"));
    if (!pFile) {
        *pszWhy = "file cannot be opened";
        return false;
    }
    // The size is only a hint (a file may change, a directory has none): read on to the end.
    std::error_code ec;
    const uintmax_t nHint = std::filesystem::file_size(szFile, ec);
    if (!ec && nHint <= kMaxFileBytes) {
        pText->resize(static_cast<size_t>(nHint));
        pText->resize(std::fread(pText->data(), 1, pText->size(), pFile.get()));
    }
    char aBlock[1 << 16];
    size_t nRead = 0;
    while ((nRead = std::fread(aBlock, 1, sizeof aBlock, pFile.get())) > 0) {
        if (pText->size() + nRead > kMaxFileBytes) {
            *pszWhy = "file is larger than 1 GiB";
            return false;
        }
        pText->append(aBlock, nRead);
    }
    if (std::ferror(pFile.get())) {
        *pszWhy = "file cannot be read";
        return false;
    }
    return true;
}

// A vertex buffer holding the records, or empty when the device cannot make or lock one.
VertexBufferRef MakeVertexBuffer(Device* pDevice, const std::vector<MeshVertex>& aVertices)
{
    VertexBufferRef pBuffer;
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
    std::fprintf(stderr, "%s: cannot load mesh: %s\n", szName, why.c_str());
    return E_FAIL;
}

}  // namespace

bool Model::ReadAseText(const char* szFile, std::string* pText)
{
    const char* szWhy = "";
    pText->clear();
    return ReadWholeFile(szFile, pText, &szWhy);
}

Status Model::LoadAse(Device* pDevice, const char* szFile, const char* szTexture)
{
    ReleaseMesh();
    std::string text;
    const char* szWhy = "";
    if (!ReadWholeFile(szFile, &text, &szWhy)) {
        return FailLoad(szFile, szWhy);
    }
    return LoadAseFromText(pDevice, szFile, text, szTexture);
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
    if (bNamed != parsed.IsNamedTexture()) {
        return FailLoad(szName, bNamed
                                    ? "the text was read for its own texture names, not for a named texture"
                                    : "the text was read for a named texture, not for its own names");
    }
    if (!parsed.Succeeded()) {
        return FailLoad(szName, parsed.Error());
    }

    const std::vector<ParsedAse::Mesh>& aMeshes = parsed.GetMeshes();
    std::vector<VertexBufferRef> aBuffers(bNamed ? 1 : aMeshes.size());
    std::vector<TextureRef> aTextures(bNamed ? 1 : static_cast<size_t>(parsed.GetTextureCount()));
    std::vector<bool> abTried(aTextures.size(), false);
    for (size_t m = 0; m < aMeshes.size(); ++m) {
        // A slot already loaded for an earlier mesh is reused; a failed image stays empty.
        const size_t nSlot = static_cast<size_t>(aMeshes[m].nTextureIndex);
        if (!abTried[nSlot]) {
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
    for (const ParsedAse::Mesh& mesh : aMeshes) {
        m_pnVertices.push_back(mesh.nVertices);
        m_pnFaces.push_back(mesh.nFaces);
        m_pnTextureIndex.push_back(mesh.nTextureIndex);
    }
    m_bLoaded = true;
    return S_OK;
}
