#include "synth/Oscillator.h"

#include "synth/AudioBuffer.h"

#include <algorithm>
#include <cmath>

namespace pw::synth {

namespace {

constexpr double TWO_PI = 6.28318530717958647692;

// Residual of a unit step smoothed over one sample either side of the edge.
double PolyBlep(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

Oscillator::Oscillator(Wave wave, double phase)
    : _wave(wave)
    , _phase(phase - std::floor(phase))
{
}

void Oscillator::SetPulseWidth(double width)
{
    _width = std::clamp(width, 0.05, 0.95);
}

float Oscillator::Next(double frequency)
{
    const double dt = std::clamp(std::fabs(frequency) / SAMPLE_RATE, 1e-9, 0.5);
    const double t = _phase;
    double value = 0.0;
    switch (_wave) {
    case Wave::Sine:
        value = std::sin(TWO_PI * t);
        break;
    case Wave::Triangle:
        value = 1.0 - 4.0 * std::fabs(t - 0.5);
        break;
    case Wave::Saw:
        value = 2.0 * t - 1.0 - PolyBlep(t, dt);
        break;
    case Wave::Square: {
        value = t < _width ? 1.0 : -1.0;
        value += PolyBlep(t, dt);
        double falling = t - _width;
        falling -= std::floor(falling);
        value -= PolyBlep(falling, dt);
        // A pulse narrower than half the period sits off centre; take its average out.
        value -= 2.0 * _width - 1.0;
        break;
    }
    }
    _phase += dt;
    _phase -= std::floor(_phase);
    return static_cast<float>(value);
}

} // namespace pw::synth
