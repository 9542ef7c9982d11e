/*
 * Rings as a decaying sine when struck: the constructor fixes the coefficients, and Process feeds
 * back its last two outputs, so samples must arrive in order.
 */
#include "synth/Resonator.h"

#include "synth/AudioBuffer.h"

#include <algorithm>
#include <cmath>

namespace pw::synth {

Resonator::Resonator(double frequency, double decaySeconds)
{
    const double f = std::clamp(frequency, 5.0, 0.45 * SAMPLE_RATE);
    const double w = 6.28318530717958647692 * f / SAMPLE_RATE;
    // ln(1000) = 6.9078: the amplitude falls 60 dB over the decay time.
    const double r = std::exp(-6.907755278982137 / (std::max(decaySeconds, 1e-4) * SAMPLE_RATE));
    // An impulse yields sin(w), then r·sin(2w), which keeps the envelope near one at any pitch.
    _b0 = std::sin(w);
    _a1 = 2.0 * r * std::cos(w);
    _a2 = -r * r;
}

float Resonator::Process(float x)
{
    const double y = _b0 * x + _a1 * _y1 + _a2 * _y2;
    _y2 = _y1;
    _y1 = y;
    return static_cast<float>(y);
}

} // namespace pw::synth
