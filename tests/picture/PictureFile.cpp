/*
 * Reads and writes pictures through libpng's simplified API and measures how far two of them lie
 * apart. Both directions use the same BGRA layout, so a written picture reads back into the same
 * ARGB words. Compare works on those words alone and needs no file.
 */
#include "tests/picture/PictureFile.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

bool ReadPng(const std::string& sPath, Picture* pPicture)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, sPath.c_str()) == 0) {
        return false;
    }
    image.format = PNG_FORMAT_BGRA;  // bytes B, G, R, A: one little-endian ARGB word
    pPicture->nWidth = static_cast<int32_t>(image.width);
    pPicture->nHeight = static_cast<int32_t>(image.height);
    // The size is known only once the header is read, and the buffer must hold every pixel before
    // the second libpng call fills it.
    pPicture->aArgb.assign(static_cast<size_t>(image.width) * image.height, 0);
    const bool bOk = png_image_finish_read(&image, nullptr, pPicture->aArgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return bOk;
}

bool WritePng(const std::string& sPath, const Picture& picture)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.nWidth);
    image.height = static_cast<png_uint_32>(picture.nHeight);
    image.format = PNG_FORMAT_BGRA;
    return png_image_write_to_file(&image, sPath.c_str(), 0, picture.aArgb.data(), 0, nullptr) != 0;
}

PictureDifference Compare(const Picture& a, const Picture& b, int32_t nTolerance)
{
    PictureDifference difference;
    if (a.nWidth != b.nWidth || a.nHeight != b.nHeight || a.aArgb.size() != b.aArgb.size()) {
        difference.nLargest = 255;
        difference.nPixelsOver = std::max(a.aArgb.size(), b.aArgb.size());
        return difference;
    }
    for (size_t i = 0; i < a.aArgb.size(); ++i) {
        int32_t nPixel = 0;
        // Shifts 0, 8 and 16 pick blue, green and red; alpha, at 24, is left out of the
        // comparison.
        for (int nShift = 0; nShift < 24; nShift += 8) {
            const auto ca = static_cast<int32_t>((a.aArgb[i] >> nShift) & 0xFF);
            const auto cb = static_cast<int32_t>((b.aArgb[i] >> nShift) & 0xFF);
            nPixel = std::max(nPixel, std::abs(ca - cb));
        }
        difference.nLargest = std::max(difference.nLargest, nPixel);
        // A pixel counts once, by its worst channel, and must exceed the tolerance: with 8, a
        // difference of 8 passes and 9 counts.
        difference.nPixelsOver += nPixel > nTolerance ? 1 : 0;
    }
    return difference;
}
