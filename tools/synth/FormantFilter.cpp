/*
 * Shapes a source signal into a vowel by summing four parallel band-passes. Formants supplies or
 * blends the vowel data, Set turns it into filter settings and linear gains, and Process applies
 * them sample by sample.
 */
#include "synth/FormantFilter.h"

#include <algorithm>
#include <cmath>

namespace pw::synth {

Formants Formants::Of(Vowel vowel)
{
    // Published averages for a high (soprano) voice, the nearest to a small cartoon figure.
    switch (vowel) {
    case Vowel::A:
        return {{800, 1150, 2900, 3900}, {80, 90, 120, 130}, {0, -6, -32, -20}};
    case Vowel::E:
        return {{350, 2000, 2800, 3600}, {60, 100, 120, 150}, {0, -20, -15, -40}};
    case Vowel::I:
        return {{270, 2140, 2950, 3900}, {60, 90, 100, 120}, {0, -12, -26, -26}};
    case Vowel::O:
        return {{450, 800, 2830, 3800}, {70, 80, 100, 130}, {0, -11, -22, -22}};
    case Vowel::U:
        // U leaves the switch, so the return below also serves values outside the enum.
        break;
    }
    return {{325, 700, 2700, 3800}, {50, 60, 170, 180}, {0, -16, -35, -40}};
}

Formants Formants::Blend(const Formants& a, const Formants& b, double t)
{
    Formants out;
    for (int i = 0; i < COUNT; ++i) {
        const auto k = static_cast<std::size_t>(i);
        out.frequency[k] = a.frequency[k] + (b.frequency[k] - a.frequency[k]) * t;
        out.bandwidth[k] = a.bandwidth[k] + (b.bandwidth[k] - a.bandwidth[k]) * t;
        // Levels blend in decibels: halfway between 0 and -20 is -10 dB, a factor of about 0.32.
        out.gainDb[k] = a.gainDb[k] + (b.gainDb[k] - a.gainDb[k]) * t;
    }
    return out;
}

FormantFilter::FormantFilter(const Formants& formants, double sizeScale)
    : _bands{Biquad(Biquad::Type::BandPass, 500, 5), Biquad(Biquad::Type::BandPass, 1500, 5),
          Biquad(Biquad::Type::BandPass, 2500, 5), Biquad(Biquad::Type::BandPass, 3500, 5)}
{
    // Replaces the placeholder tunings from the initialiser list before any sample is processed.
    Set(formants, sizeScale);
}

void FormantFilter::Set(const Formants& formants, double sizeScale, double minBandwidth)
{
    for (std::size_t i = 0; i < _bands.size(); ++i) {
        const double f = formants.frequency[i] * sizeScale;
        // Frequency and bandwidth scale together, which keeps Q constant until the floor applies.
        // For A at scale 1, 800/80 would be 10, but a 90 Hz floor gives about 8.9.
        const double bandwidth = std::max(formants.bandwidth[i] * sizeScale, minBandwidth);
        _bands[i].Set(Biquad::Type::BandPass, f, f / bandwidth);
        _gains[i] = std::pow(10.0, formants.gainDb[i] / 20.0);
    }
}

float FormantFilter::Process(float x)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < _bands.size(); ++i)
        sum += _gains[i] * _bands[i].Process(x);
    return static_cast<float>(sum);
}

} // namespace pw::synth
