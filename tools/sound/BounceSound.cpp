#include "tools/sound/BounceSound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct Impact {
    double fStart;     // seconds
    double fLoudness;  // 0..1
    double fPitch;     // Hz at the impact, falling by a third over the ring
};

// One impact: a short knock and a ring whose pitch falls as it dies away.
double ImpactAt(const Impact& k, double t)
{
    const double d = t - k.fStart;
    if (d < 0.0) {
        return 0.0;
    }
    const double fDecay = std::exp(-d * 26.0);
    const double fPhase = 2 * std::numbers::pi * k.fPitch * (d - 0.33 * (1.0 - std::exp(-d * 12.0)) / 12.0);
    const double fKnock = std::exp(-d * 400.0) * std::sin(2 * std::numbers::pi * 1900.0 * d);
    const double fAttack = std::min(1.0, d * 2000.0);
    return k.fLoudness * fAttack *
           (fDecay * (0.8 * std::sin(fPhase) + 0.2 * std::sin(2.01 * fPhase)) + 0.35 * fKnock);
}

}  // namespace

std::vector<int16_t> MakeBounceSamples()
{
    const Impact aImpacts[] = {
        {0.000, 1.00, 560.0}, {0.215, 0.70, 600.0}, {0.365, 0.48, 640.0},
        {0.470, 0.32, 680.0}, {0.540, 0.20, 720.0}, {0.585, 0.12, 760.0},
    };
    std::vector<int16_t> aSamples(kBounceSamples);
    for (size_t i = 0; i < kBounceSamples; ++i) {
        const double t = static_cast<double>(i) / kBounceSampleRate;
        double f = 0.0;
        for (const Impact& k : aImpacts) {
            f += ImpactAt(k, t);
        }
        // The last 20 ms fade out so the sound ends on silence.
        const double fTail =
            std::min(1.0, static_cast<double>(kBounceSamples - i) / (0.02 * kBounceSampleRate));
        aSamples[i] = static_cast<int16_t>(std::lround(std::clamp(f * fTail, -1.0, 1.0) * 26000.0));
    }
    return aSamples;
}
