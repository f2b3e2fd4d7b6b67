#pragma once
// JPEG pictures encoded in memory, for the tests and benchmarks that need a real picture file.
#include <turbojpeg.h>

#include <cstdint>
#include <string>
#include <vector>

// aRgb: nWidth x nHeight pixels of three bytes, rows from the top. Empty when encoding failed.
inline std::string EncodeJpeg(const std::vector<uint8_t>& aRgb, int nWidth, int nHeight, int nQuality = 100,
                              int nSubsampling = TJSAMP_444, int nFlags = 0)
{
    tjhandle handle = tjInitCompress();
    unsigned char* pJpeg = nullptr;
    unsigned long nSize = 0;
    const int nResult = tjCompress2(handle, aRgb.data(), nWidth, 0, nHeight, TJPF_RGB, &pJpeg, &nSize,
                                    nSubsampling, nQuality, nFlags);
    std::string bytes = nResult == 0 ? std::string(reinterpret_cast<char*>(pJpeg), nSize) : std::string();
    tjFree(pJpeg);
    tjDestroy(handle);
    return bytes;
}

// A picture of one grey level.
inline std::string GreyJpeg(int nWidth, int nHeight, unsigned char nGrey)
{
    return EncodeJpeg(std::vector<uint8_t>(static_cast<size_t>(nWidth * nHeight * 3), nGrey), nWidth,
                      nHeight);
}
