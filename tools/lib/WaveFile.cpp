/*
 * Lays out a mono 16-bit sound as a complete WAVE file in memory, header first, and optionally
 * hands it to WriteFileBytes. Put and PutTag append the fields in file order, so the order of the
 * calls is the file format.
 */
#include "tools/lib/WaveFile.h"

#include "tools/lib/FileBytes.h"

namespace {

// Low byte first: 258 in two bytes becomes 02 01.
void Put(std::vector<uint8_t>& a, uint32_t n, int nBytes)
{
    for (int i = 0; i < nBytes; ++i) {
        a.push_back(static_cast<uint8_t>(n >> (8 * i)));
    }
}

void PutTag(std::vector<uint8_t>& a, const char* szTag)
{
    for (int i = 0; i < 4; ++i) {
        a.push_back(static_cast<uint8_t>(szTag[i]));
    }
}

}  // namespace

std::vector<uint8_t> MakeWave(const std::vector<int16_t>& aSamples, uint32_t nSampleRate)
{
    const uint32_t nDataBytes = static_cast<uint32_t>(aSamples.size() * 2);
    std::vector<uint8_t> a;
    PutTag(a, "RIFF");
    // The RIFF size leaves out the first 8 bytes of the 44-byte header: three samples make 6 data
    // bytes, so 42 here and a 50-byte file.
    Put(a, 36 + nDataBytes, 4);
    PutTag(a, "WAVE");
    PutTag(a, "fmt ");
    Put(a, 16, 4);  // format chunk size
    Put(a, 1, 2);   // PCM
    Put(a, 1, 2);   // one channel
    Put(a, nSampleRate, 4);
    Put(a, nSampleRate * 2, 4);  // bytes per second
    Put(a, 2, 2);                // block align
    Put(a, 16, 2);               // bits per sample
    PutTag(a, "data");
    Put(a, nDataBytes, 4);
    for (int16_t n : aSamples) {
        // A sample of -2 becomes 0xFFFE and is stored as FE FF.
        Put(a, static_cast<uint16_t>(n), 2);
    }
    return a;
}

bool WriteWave(const std::vector<int16_t>& aSamples, uint32_t nSampleRate, const std::string& sPath)
{
    const std::vector<uint8_t> a = MakeWave(aSamples, nSampleRate);
    return WriteFileBytes(sPath, a.data(), a.size());
}
