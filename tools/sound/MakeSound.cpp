// Writes the game's sounds (Bounce.wav and the effects) into the folder given as the only argument.
#include <cstdio>
#include <string>

#include "core/DataFiles.h"
#include "tools/lib/WaveFile.h"
#include "tools/sound/BounceSound.h"
#include "tools/sound/EffectSounds.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
        return 2;
    }
    const std::string sDir = std::string(argv[1]) + "/";
    // Pairs each file with the function that makes its samples. Only the pointer is stored, so a
    // sound is computed when its turn comes in the loop.
    const struct {
        const char* szFile;
        std::vector<int16_t> (*pMake)();
    } aSounds[] = {
        {DataFiles::kBounceSound, MakeBounceSamples},   {DataFiles::kTakeSound, MakeTakeSamples},
        {DataFiles::kPutDownSound, MakePutDownSamples}, {DataFiles::kWinSound, MakeWinSamples},
        {DataFiles::kLossSound, MakeLossSamples},
    };
    for (const auto& s : aSounds) {
        // One rate fits all files because every generator derives its time from kBounceSampleRate.
        // The first failed write ends the run and leaves the earlier files in place.
        if (!WriteWave(s.pMake(), kBounceSampleRate, sDir + s.szFile)) {
            return 1;
        }
    }
    return 0;
}
