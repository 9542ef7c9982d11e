/*
 * Works out a note's level at a given instant from its times alone, following the held curve up to
 * the gate and then fading out.
 */
#include "synth/Adsr.h"

#include <algorithm>
#include <cmath>

namespace pw::synth {

namespace {

// e^-5: a decay segment ends within 1% of its target.
constexpr double CURVE = 5.0;

} // namespace

Adsr::Adsr(double attack, double decay, double sustain, double release)
    : _attack(std::max(attack, 0.0))
    , _decay(std::max(decay, 0.0))
    , _sustain(std::clamp(sustain, 0.0, 1.0))
    , _release(std::max(release, 0.0))
{
}

double Adsr::HeldLevel(double t) const
{
    if (t < 0.0)
        return 0.0;
    if (t < _attack)
        return t / _attack;
    if (_decay <= 0.0)
        return _sustain;
    return _sustain + (1.0 - _sustain) * std::exp(-CURVE * (t - _attack) / _decay);
}

double Adsr::At(double t, double gate) const
{
    if (t < 0.0)
        return 0.0;
    gate = std::max(gate, 0.0);
    if (t < gate)
        return HeldLevel(t);
    if (_release <= 0.0)
        return 0.0;
    const double u = (t - gate) / _release;
    if (u >= 1.0)
        return 0.0;
    // Subtracting the curve's end value and rescaling makes the fade run from exactly 1 at u = 0
    // to 0 at u = 1.
    const double shape = (std::exp(-CURVE * u) - std::exp(-CURVE)) / (1.0 - std::exp(-CURVE));
    // With a 0.1 s attack, a gate at 0.05 s fades from 0.5, not from the sustain level.
    return HeldLevel(gate) * shape;
}

} // namespace pw::synth
