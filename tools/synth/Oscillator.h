#pragma once

namespace pw::synth {

enum class Wave { Sine, Triangle, Square, Saw };

// A phase-accumulating oscillator. The frequency is given per sample, so pitch glides and
// vibrato stay phase-continuous. Square and saw are band-limited with polyBLEP corrections,
// which keeps high notes free of the aliasing whine a naive edge would give.
class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0.0);

    // The next sample at `frequency` Hz, within about [-1, 1] (a narrow pulse is shifted to
    // have no DC, so its peaks reach further one way).
    float Next(double frequency);

    // Fraction of the period the square spends high, clamped to [0.05, 0.95].
    void SetPulseWidth(double width);
    // Phase in cycles, [0, 1).
    double Phase() const { return _phase; }

private:
    Wave _wave;
    double _phase;
    double _width = 0.5;
};

} // namespace pw::synth
