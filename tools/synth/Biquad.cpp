/*
 * Filters a signal one sample at a time. Set turns the type, frequency, q and gain into
 * coefficients, and Process applies them while carrying two state values from sample to sample.
 * Changing parameters leaves that state alone; Reset clears it, so unrelated signals need a Reset
 * between them.
 */
#include "synth/Biquad.h"

#include "synth/AudioBuffer.h"

#include <algorithm>
#include <cmath>

namespace pw::synth {

Biquad::Biquad(Type type, double frequency, double q, double gainDb)
    : _type(type)
    , _frequency(frequency)
    , _q(q)
    , _gainDb(gainDb)
{
    Set(type, frequency, q, gainDb);
}

void Biquad::SetFrequency(double frequency)
{
    Set(_type, frequency, _q, _gainDb);
}

void Biquad::Set(Type type, double frequency, double q, double gainDb)
{
    _type = type;
    // The upper bound, 19845 Hz, stays below half the sample rate, so sin(w) and alpha remain
    // positive and a0 cannot reach zero.
    _frequency = std::clamp(frequency, 10.0, 0.45 * SAMPLE_RATE);
    _q = std::max(q, 0.05);
    _gainDb = gainDb;

    const double w = 6.28318530717958647692 * _frequency / SAMPLE_RATE;
    const double cosw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * _q);
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;
    switch (_type) {
    case Type::LowPass:
        b0 = (1.0 - cosw) * 0.5;
        b1 = 1.0 - cosw;
        b2 = b0;
        a0 = 1.0 + alpha;
        a1 = -2.0 * cosw;
        a2 = 1.0 - alpha;
        break;
    case Type::HighPass:
        b0 = (1.0 + cosw) * 0.5;
        b1 = -(1.0 + cosw);
        b2 = b0;
        a0 = 1.0 + alpha;
        a1 = -2.0 * cosw;
        a2 = 1.0 - alpha;
        break;
    case Type::BandPass:
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
        a0 = 1.0 + alpha;
        a1 = -2.0 * cosw;
        a2 = 1.0 - alpha;
        break;
    case Type::Peak: {
        // Divided by 40 because the centre gain is a squared: 12 dB gives a of about 2 and a gain
        // of about 4.
        const double a = std::pow(10.0, _gainDb / 40.0);
        b0 = 1.0 + alpha * a;
        b1 = -2.0 * cosw;
        b2 = 1.0 - alpha * a;
        a0 = 1.0 + alpha / a;
        a1 = -2.0 * cosw;
        a2 = 1.0 - alpha / a;
        break;
    }
    }
    _b0 = b0 / a0;
    _b1 = b1 / a0;
    _b2 = b2 / a0;
    _a1 = a1 / a0;
    _a2 = a2 / a0;
}

float Biquad::Process(float x)
{
    // Transposed direct form II: two state variables, well behaved under coefficient changes.
    const double y = _b0 * x + _z1;
    // _z1 needs the previous _z2, so it must be updated first.
    _z1 = _b1 * x - _a1 * y + _z2;
    _z2 = _b2 * x - _a2 * y;
    return static_cast<float>(y);
}

void Biquad::Reset()
{
    _z1 = 0.0;
    _z2 = 0.0;
}

} // namespace pw::synth
