#pragma once

#include "synth/Biquad.h"

#include <array>

namespace pw::synth {

enum class Vowel { A, E, I, O, U };

// Resonances of the vocal tract for one vowel: frequency, bandwidth and level of each formant.
struct Formants {
    static constexpr int COUNT = 4;
    std::array<double, COUNT> frequency{};
    std::array<double, COUNT> bandwidth{};
    std::array<double, COUNT> gainDb{};

    static Formants Of(Vowel vowel);
    // Linear blend from `a` (t = 0) to `b` (t = 1), for sliding between vowels.
    static Formants Blend(const Formants& a, const Formants& b, double t);
};

// Parallel band-passes at the formants: fed with a buzzy glottal source, it turns the buzz into
// a vowel-like voice. `sizeScale` shifts every formant, > 1 for a smaller (cartoon) speaker.
class FormantFilter {
public:
    explicit FormantFilter(const Formants& formants, double sizeScale = 1.0);

    // May be called between samples to glide between vowels. No band is made narrower than
    // `minBandwidth` Hz: with a high voice the harmonics lie far apart, and a narrow formant
    // would boom each time one passes through it and vanish between them.
    void Set(const Formants& formants, double sizeScale = 1.0, double minBandwidth = 90.0);
    float Process(float x);

private:
    std::array<Biquad, Formants::COUNT> _bands;
    std::array<double, Formants::COUNT> _gains{};
};

} // namespace pw::synth
