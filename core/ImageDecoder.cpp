#include "core/ImageDecoder.h"

#include <turbojpeg.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

struct TjHandleCloser {
    void operator()(void* pHandle) const { tjDestroy(pHandle); }
};

// Larger images than this are refused rather than decoded into gigabytes.
constexpr int kMaxImageSide = 8192;

bool ReadWholeFile(const char* szFile, std::vector<unsigned char>* pBytes)
{
    std::ifstream file(szFile, std::ios::binary);
    if (!file) {
        return false;
    }
    pBytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

Status Fail(std::string* pWhy, const char* szWhy)
{
    *pWhy = szWhy;
    return E_FAIL;
}

}  // namespace

Status DecodeImageFile(const char* szFile, DecodedImage* pImage)
{
    std::string why;
    if (Failed(TryDecodeImageFile(szFile, pImage, &why))) {
        std::fprintf(stderr, "%s: cannot load image: %s\n", szFile, why.c_str());
        return E_FAIL;
    }
    return S_OK;
}

Status TryDecodeImageFile(const char* szFile, DecodedImage* pImage, std::string* pWhy)
{
    std::vector<unsigned char> aBytes;
    if (!ReadWholeFile(szFile, &aBytes)) {
        return Fail(pWhy, "file cannot be opened");
    }
    if (aBytes.empty()) {
        return Fail(pWhy, "file is empty");
    }
    std::unique_ptr<void, TjHandleCloser> pHandle(tjInitDecompress());
    if (!pHandle) {
        return Fail(pWhy, "decoder cannot start");
    }
    int nWidth = 0;
    int nHeight = 0;
    int nSubsampling = 0;
    int nColourSpace = 0;
    if (tjDecompressHeader3(pHandle.get(), aBytes.data(), static_cast<unsigned long>(aBytes.size()), &nWidth,
                            &nHeight, &nSubsampling, &nColourSpace) != 0) {
        return Fail(pWhy, "not a JPEG image");
    }
    if (nWidth <= 0 || nHeight <= 0 || nWidth > kMaxImageSide || nHeight > kMaxImageSide) {
        return Fail(pWhy, "image size out of range");
    }
    std::vector<uint8_t> aRgba(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) * 4);
    if (tjDecompress2(pHandle.get(), aBytes.data(), static_cast<unsigned long>(aBytes.size()), aRgba.data(), nWidth,
                      nWidth * 4, nHeight, TJPF_RGBA, TJFLAG_ACCURATEDCT) != 0) {
        return Fail(pWhy, tjGetErrorStr2(pHandle.get()));
    }
    pImage->nWidth = static_cast<uint32_t>(nWidth);
    pImage->nHeight = static_cast<uint32_t>(nHeight);
    pImage->aRgba = std::move(aRgba);
    return S_OK;
}
