// Writes Bounce.wav to the path given as the only argument.
#include <cstdio>

#include "tools/lib/WaveFile.h"
#include "tools/sound/BounceSound.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.wav\n", argv[0]);
        return 2;
    }
    return WriteWave(MakeBounceSamples(), kBounceSampleRate, argv[1]) ? 0 : 1;
}
