#include "tools/sound/EffectSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sound/BounceSound.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Evaluates signal(t) over fSeconds, fades the last 20 ms out and scales the loudest sample to
// fPeak of full scale, so the loudness is chosen here and nothing clips.
template <typename Signal>
std::vector<int16_t> Render(double fSeconds, double fPeak, Signal signal)
{
    const size_t nSamples = static_cast<size_t>(fSeconds * kBounceSampleRate);
    const double fTailSamples = 0.02 * kBounceSampleRate;
    std::vector<double> aValues(nSamples);
    double fLoudest = 0.0;
    for (size_t i = 0; i < nSamples; ++i) {
        const double fTail = std::min(1.0, static_cast<double>(nSamples - 1 - i) / fTailSamples);
        aValues[i] = signal(static_cast<double>(i) / kBounceSampleRate) * fTail;
        fLoudest = std::max(fLoudest, std::abs(aValues[i]));
    }
    const double fScale = fLoudest > 0.0 ? fPeak * 32767.0 / fLoudest : 0.0;
    std::vector<int16_t> aSamples(nSamples);
    for (size_t i = 0; i < nSamples; ++i) {
        aSamples[i] = static_cast<int16_t>(std::lround(aValues[i] * fScale));
    }
    return aSamples;
}

// Repeatable white noise in -1..1 (a sound must come out the same at every build).
class NoiseSource {
public:
    double Next()
    {
        m_nState = m_nState * 1664525u + 1013904223u;
        return static_cast<double>(m_nState >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    uint32_t m_nState = 12345u;
};

// A struck note d seconds after its start: a 6 ms attack, then an exponential decay; the octave
// above fades faster, which reads as a soft mallet.
double Note(double fFrequency, double d, double fDecay)
{
    if (d < 0.0) {
        return 0.0;
    }
    const double fAttack = std::min(1.0, d / 0.006);
    const double fBody = std::sin(kTwoPi * fFrequency * d);
    const double fOctave = 0.3 * std::exp(-d * 6.0) * std::sin(2.0 * kTwoPi * fFrequency * d);
    return fAttack * std::exp(-d * fDecay) * (fBody + fOctave);
}

struct NoteAt {
    double fStart;      // seconds
    double fFrequency;  // Hz
    double fDecay;      // per second
};

template <size_t N>
double Notes(const NoteAt (&aNotes)[N], double t)
{
    double f = 0.0;
    for (const NoteAt& n : aNotes) {
        f += Note(n.fFrequency, t - n.fStart, n.fDecay);
    }
    return f;
}

}  // namespace

std::vector<int16_t> MakeTakeSamples()
{
    // Noise through a low-pass filter that opens as the piece slides, swelling and dying away,
    // and a small high click as it leaves the rack.
    NoiseSource noise;
    double fLow = 0.0;
    return Render(0.2, 0.35, [&](double t) {
        const double fOpen = 0.05 + 0.25 * std::min(1.0, t / 0.12);
        fLow += fOpen * (noise.Next() - fLow);
        const double fSwell = std::sin(std::numbers::pi * std::min(1.0, t / 0.15));
        const double dClick = t - 0.14;
        const double fClick =
            dClick < 0.0 ? 0.0 : std::exp(-dClick * 300.0) * std::sin(kTwoPi * 2600.0 * dClick);
        return 0.8 * fSwell * fLow + 0.5 * fClick;
    });
}

std::vector<int16_t> MakePutDownSamples()
{
    // Wood: two inharmonic modes that die within a few tens of milliseconds, over a burst of noise.
    NoiseSource noise;
    return Render(0.15, 0.6, [&](double t) {
        const double fAttack = std::min(1.0, t / 0.001);
        const double fModes = 0.7 * std::exp(-t * 55.0) * std::sin(kTwoPi * 820.0 * t) +
                              0.35 * std::exp(-t * 90.0) * std::sin(kTwoPi * 1730.0 * t);
        return fAttack * (fModes + 0.5 * std::exp(-t * 450.0) * noise.Next());
    });
}

std::vector<int16_t> MakeWinSamples()
{
    // C5 E5 G5, then C6 left to ring.
    const NoteAt aNotes[] = {
        {0.00, 523.25, 7.0}, {0.15, 659.26, 7.0}, {0.30, 783.99, 7.0}, {0.45, 1046.50, 3.5}};
    return Render(1.2, 0.55, [&](double t) { return Notes(aNotes, t); });
}

std::vector<int16_t> MakeLossSamples()
{
    // G4, E-flat 4, then C4 held: slower than the win, and lower.
    const NoteAt aNotes[] = {{0.00, 392.00, 5.0}, {0.28, 311.13, 5.0}, {0.56, 261.63, 3.0}};
    return Render(1.3, 0.5, [&](double t) { return Notes(aNotes, t); });
}
