#pragma once

namespace pw::synth {

// One vibrating mode: a two-pole resonance whose impulse response is a sine of unit amplitude
// decaying by 60 dB over `decaySeconds`. A bank of them, struck by a short pulse, makes wood,
// bars and bells (modal synthesis).
class Resonator {
public:
    Resonator(double frequency, double decaySeconds);

    float Process(float x);

private:
    double _b0 = 0.0;
    double _a1 = 0.0;
    double _a2 = 0.0;
    double _y1 = 0.0;
    double _y2 = 0.0;
};

} // namespace pw::synth
