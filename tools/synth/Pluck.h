#pragma once

#include "synth/AudioBuffer.h"

#include <cstdint>
#include <vector>

namespace pw::synth {

// Karplus-Strong plucked string: a noise burst circulating in a tuned delay line through a
// gentle low-pass, so the tone starts bright and mellows as it fades. Short decays give
// wooden "tonks", long ones a guitar- or harp-like pluck.
class Pluck {
public:
    // `decaySeconds`: time for the loop to fall 60 dB; `brightness` in [0, 1] colours both the
    // pick (a darker burst) and the loop filter (darker tones lose their highs sooner).
    Pluck(double frequency, double decaySeconds, double brightness, std::uint64_t seed);

    float Next();
    // Renders `seconds` of the note, with a short fade at the end so a cut note cannot click.
    Signal Render(double seconds);

private:
    std::vector<float> _line;
    std::size_t _position = 0;
    double _loopGain = 1.0;
    double _weight = 0.5;
    double _allpass = 0.0;
    double _allpassIn = 0.0;
    double _allpassOut = 0.0;
    double _previous = 0.0;
};

} // namespace pw::synth
