/*
 * Reads the whole file under a size cap, parses the JPEG header, checks the dimensions and only
 * then allocates and decodes the pixels. One entry point does the work and hands the reason back;
 * the other wraps it and prints that reason. The caller's image is written only after a complete
 * decode, so a failure leaves its earlier contents as they were.
 */
#include "core/ImageDecoder.h"

#include <turbojpeg.h>

#include <cstdio>
#include <memory>

#include "core/RegularFile.h"

namespace {

// Lets unique_ptr destroy the decoder on every early return.
struct TjHandleCloser {
    void operator()(void* pHandle) const { tjDestroy(pHandle); }
};

// Larger images than this are refused rather than decoded into gigabytes.
constexpr int kMaxImageSide = 8192;
// A JPEG of that size is far smaller than this.
constexpr size_t kMaxFileBytes = size_t{256} << 20;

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
    std::string sBytes;
    if (Failed(ReadRegularFile(szFile, &sBytes, pWhy, kMaxFileBytes))) {
        return E_FAIL;
    }
    if (sBytes.empty()) {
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
    if (tjDecompressHeader3(pHandle.get(), reinterpret_cast<const unsigned char*>(sBytes.data()),
                            static_cast<unsigned long>(sBytes.size()), &nWidth, &nHeight, &nSubsampling,
                            &nColourSpace) != 0) {
        return Fail(pWhy, "not a JPEG image");
    }
    // Checked before the allocation below, which is therefore at most 8192 * 8192 * 4 bytes, or
    // 256 MiB.
    if (nWidth <= 0 || nHeight <= 0 || nWidth > kMaxImageSide || nHeight > kMaxImageSide) {
        return Fail(pWhy, "image size out of range");
    }
    std::vector<uint8_t> aRgba(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) * 4);
    // The pitch of nWidth * 4 packs the rows without padding: 640 pixels take 2560 bytes.
    if (tjDecompress2(pHandle.get(), reinterpret_cast<const unsigned char*>(sBytes.data()),
                      static_cast<unsigned long>(sBytes.size()), aRgba.data(), nWidth, nWidth * 4, nHeight,
                      TJPF_RGBA, TJFLAG_ACCURATEDCT) != 0) {
        // Fail copies the text while the decoder that owns it is still alive.
        return Fail(pWhy, tjGetErrorStr2(pHandle.get()));
    }
    pImage->nWidth = static_cast<uint32_t>(nWidth);
    pImage->nHeight = static_cast<uint32_t>(nHeight);
    pImage->aRgba = std::move(aRgba);
    return S_OK;
}
