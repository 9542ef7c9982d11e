/*
 * Filters with a single smoothed state; high-pass output is the input minus that state.
 */
#include "synth/OnePole.h"

#include "synth/AudioBuffer.h"

#include <algorithm>
#include <cmath>

namespace pw::synth {

OnePole::OnePole(Mode mode, double cutoffHz)
    : _mode(mode)
{
    SetCutoff(cutoffHz);
}

void OnePole::SetCutoff(double cutoffHz)
{
    // Clamping keeps the coefficient above 0 and below 1, so the state cannot run away.
    const double fc = std::clamp(cutoffHz, 1.0, 0.49 * SAMPLE_RATE);
    _coefficient = std::exp(-6.28318530717958647692 * fc / SAMPLE_RATE);
}

float OnePole::Process(float x)
{
    _state = (1.0 - _coefficient) * x + _coefficient * _state;
    return static_cast<float>(_mode == Mode::LowPass ? _state : x - _state);
}

} // namespace pw::synth
