#pragma once

namespace pw::synth {

// First-order low- or high-pass: a gentle 6 dB/octave slope, for tilting noise and tone.
class OnePole {
public:
    enum class Mode { LowPass, HighPass };

    OnePole(Mode mode, double cutoffHz);

    void SetCutoff(double cutoffHz);
    float Process(float x);
    void Reset() { _state = 0.0; }

private:
    Mode _mode;
    double _coefficient = 0.0;
    double _state = 0.0;
};

} // namespace pw::synth
