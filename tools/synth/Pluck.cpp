#include "synth/Pluck.h"

#include "synth/Noise.h"
#include "synth/OnePole.h"

#include <algorithm>
#include <cmath>

namespace pw::synth {

Pluck::Pluck(double frequency, double decaySeconds, double brightness, std::uint64_t seed)
{
    const double f = std::clamp(frequency, 20.0, 0.25 * SAMPLE_RATE);
    brightness = std::clamp(brightness, 0.0, 1.0);
    // Loop filter y = (1-w)·x[n] + w·x[n-1]: w = 0.5 is the classic average, smaller keeps more
    // of the highs. Its delay is w samples, which the tuning below accounts for.
    _weight = 0.5 - 0.4 * brightness;
    const double period = static_cast<double>(SAMPLE_RATE) / f;
    const double wanted = period - _weight;
    auto whole = static_cast<std::size_t>(std::floor(wanted - 0.1));
    whole = std::max<std::size_t>(whole, 2);
    // The first-order allpass tunes the leftover fraction; keeping it in [0.1, 1.1) keeps its
    // coefficient well inside the unit circle.
    const double fraction = wanted - static_cast<double>(whole);
    _allpass = (1.0 - fraction) / (1.0 + fraction);
    _loopGain = std::pow(0.001, 1.0 / (f * std::max(decaySeconds, 0.01)));

    _line.assign(whole, 0.0f);
    Noise noise(seed, 0x91c4);
    OnePole tone(OnePole::Mode::LowPass, 600.0 + 9000.0 * brightness * brightness);
    double mean = 0.0;
    for (float& s : _line) {
        s = tone.Process(noise.Next());
        mean += s;
    }
    // A burst with a DC offset would leave a slowly drifting baseline.
    mean /= static_cast<double>(_line.size());
    float peak = 1e-6f;
    for (float& s : _line) {
        s = static_cast<float>(s - mean);
        peak = std::max(peak, std::fabs(s));
    }
    for (float& s : _line)
        s /= peak;
}

float Pluck::Next()
{
    const double out = _line[_position];
    const double filtered = _loopGain * ((1.0 - _weight) * out + _weight * _previous);
    _previous = out;
    // y[n] = c·x[n] + x[n-1] − c·y[n-1]
    const double tuned = _allpass * filtered + _allpassIn - _allpass * _allpassOut;
    _allpassIn = filtered;
    _allpassOut = tuned;
    _line[_position] = static_cast<float>(tuned);
    _position = (_position + 1) % _line.size();
    return static_cast<float>(out);
}

Signal Pluck::Render(double seconds)
{
    Signal out(FramesOf(seconds));
    const std::size_t fade = std::min<std::size_t>(FramesOf(0.01), out.size());
    // The burst starts at full level; a 1 ms ramp softens the pick without dulling it.
    const std::size_t ramp = std::min<std::size_t>(FramesOf(0.001), out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        float s = Next();
        if (i < ramp)
            s *= static_cast<float>(i) / static_cast<float>(ramp);
        const std::size_t left = out.size() - i;
        if (left <= fade)
            s *= static_cast<float>(left - 1) / static_cast<float>(fade);
        out[i] = s;
    }
    return out;
}

} // namespace pw::synth
