#pragma once

namespace pw::synth {

// Second-order filter with the usual cookbook responses. Parameters may change between
// samples (sweeps); the state is kept, so a sweep does not click.
class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass, Peak };

    // `q` is the quality factor; `gainDb` is used by Peak only. BandPass peaks at 0 dB.
    Biquad(Type type, double frequency, double q, double gainDb = 0.0);

    void Set(Type type, double frequency, double q, double gainDb = 0.0);
    void SetFrequency(double frequency);
    float Process(float x);
    void Reset();

private:
    Type _type;
    double _frequency;
    double _q;
    double _gainDb;
    double _b0 = 1.0, _b1 = 0.0, _b2 = 0.0, _a1 = 0.0, _a2 = 0.0;
    double _z1 = 0.0, _z2 = 0.0;
};

} // namespace pw::synth
