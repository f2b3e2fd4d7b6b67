#pragma once
// Pictures as ARGB words (top row first) in PNG files, and how far two pictures lie apart.
#include <cstdint>
#include <string>
#include <vector>

struct Picture {
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    std::vector<uint32_t> aArgb;
};

bool ReadPng(const std::string& sPath, Picture* pPicture);
bool WritePng(const std::string& sPath, const Picture& picture);

struct PictureDifference {
    int32_t nLargest = 0;    // the largest difference of one channel anywhere
    size_t nPixelsOver = 0;  // pixels with a channel further apart than the tolerance
};

// Pictures of different sizes differ everywhere (nLargest 255).
PictureDifference Compare(const Picture& a, const Picture& b, int32_t nTolerance);
