#pragma once
// Decodes an image file into 8-bit RGBA rows, top row first.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Status.h"

struct DecodedImage {
    uint32_t nWidth = 0;
    uint32_t nHeight = 0;
    std::vector<uint8_t> aRgba;  // nWidth * nHeight * 4 bytes
};

// JPEG files, read only when they are regular files (ReadRegularFile). On failure writes one
// stderr line naming the file and returns E_FAIL; never throws.
Status DecodeImageFile(const char* szFile, DecodedImage* pImage);
// The same without the line: on failure *pWhy says why ("not a JPEG image") and returns E_FAIL.
Status TryDecodeImageFile(const char* szFile, DecodedImage* pImage, std::string* pWhy);
