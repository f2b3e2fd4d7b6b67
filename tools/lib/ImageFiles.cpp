/*
 * Encodes an Image as JPEG or PNG and passes the finished bytes to WriteFileBytes, whose result
 * becomes the return value. Both writers start from the packed RGB bytes of Image::Bytes. JPEG
 * encoding is left to TurboJPEG, while the PNG container is put together here around a zlib
 * stream, with PutChunk framing its parts.
 */
#include "tools/lib/ImageFiles.h"

#include <turbojpeg.h>
#include <zlib.h>

#include <cstdio>
#include <vector>

#include "tools/lib/FileBytes.h"

namespace {

// PNG stores its integers high byte first, so 258 is written as 00 00 01 02.
void PutBigEndian32(std::vector<uint8_t>& a, uint32_t n)
{
    for (int nShift = 24; nShift >= 0; nShift -= 8) {
        a.push_back(static_cast<uint8_t>(n >> nShift));
    }
}

// A PNG chunk: length, type, data, CRC of type and data.
void PutChunk(std::vector<uint8_t>& a, const char* szType, const std::vector<uint8_t>& aData)
{
    PutBigEndian32(a, static_cast<uint32_t>(aData.size()));
    const size_t nStart = a.size();
    a.insert(a.end(), szType, szType + 4);
    a.insert(a.end(), aData.begin(), aData.end());
    // nStart lies after the length field, which the PNG checksum leaves out.
    PutBigEndian32(a,
                   static_cast<uint32_t>(crc32(0, a.data() + nStart, static_cast<uInt>(a.size() - nStart))));
}

}  // namespace

bool WriteJpeg(const Image& image, const std::string& sPath, int nQuality)
{
    const std::vector<uint8_t> aRgb = image.Bytes();
    tjhandle hCompressor = tjInitCompress();
    if (!hCompressor) {
        std::fprintf(stderr, "%s: no JPEG compressor\n", sPath.c_str());
        return false;
    }
    // Starting from null lets TurboJPEG allocate the output buffer, which therefore has to go back
    // through tjFree on success and failure alike.
    unsigned char* pJpeg = nullptr;
    unsigned long nJpegSize = 0;
    const int nResult = tjCompress2(hCompressor, aRgb.data(), image.Width(), 0, image.Height(), TJPF_RGB,
                                    &pJpeg, &nJpegSize, TJSAMP_444, nQuality, TJFLAG_ACCURATEDCT);
    bool bOk = nResult == 0;
    if (!bOk) {
        // The message is read from the handle, so this must come before tjDestroy.
        std::fprintf(stderr, "%s: JPEG compression failed: %s\n", sPath.c_str(), tjGetErrorStr2(hCompressor));
    } else {
        bOk = WriteFileBytes(sPath, pJpeg, nJpegSize);
    }
    tjFree(pJpeg);
    tjDestroy(hCompressor);
    return bOk;
}

bool WritePng(const Image& image, const std::string& sPath)
{
    const std::vector<uint8_t> aRgb = image.Bytes();
    const size_t nRow = static_cast<size_t>(image.Width()) * 3;
    std::vector<uint8_t> aRaw;
    for (int y = 0; y < image.Height(); ++y) {
        aRaw.push_back(0);  // filter type None
        aRaw.insert(aRaw.end(), aRgb.begin() + static_cast<std::ptrdiff_t>(y * nRow),
                    aRgb.begin() + static_cast<std::ptrdiff_t>((y + 1) * nRow));
    }
    // compressBound gives the worst-case size, so one call is enough; compress2 then sets nPacked
    // to the real length, and the resize keeps unused bytes out of IDAT.
    uLongf nPacked = compressBound(static_cast<uLong>(aRaw.size()));
    std::vector<uint8_t> aPacked(nPacked);
    if (compress2(aPacked.data(), &nPacked, aRaw.data(), static_cast<uLong>(aRaw.size()), 9) != Z_OK) {
        std::fprintf(stderr, "%s: compression failed\n", sPath.c_str());
        return false;
    }
    aPacked.resize(nPacked);

    std::vector<uint8_t> aFile = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> aHeader;
    PutBigEndian32(aHeader, static_cast<uint32_t>(image.Width()));
    PutBigEndian32(aHeader, static_cast<uint32_t>(image.Height()));
    aHeader.insert(aHeader.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter choice, no interlace
    PutChunk(aFile, "IHDR", aHeader);
    PutChunk(aFile, "IDAT", aPacked);
    PutChunk(aFile, "IEND", {});
    return WriteFileBytes(sPath, aFile.data(), aFile.size());
}
