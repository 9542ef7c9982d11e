#pragma once

namespace pw::synth {

// Attack-decay-sustain-release envelope as a pure function of time, so a note can be rendered
// in any order and tested at exact instants. Attack rises linearly; decay and release fall
// exponentially, the release reaching exactly zero at its end so a note never stops with a click.
class Adsr {
public:
    // Times in seconds (0 allowed), sustain as a level in [0, 1].
    Adsr(double attack, double decay, double sustain, double release);

    // Level at `t` seconds after note-on for a note released at `gate` seconds.
    double At(double t, double gate) const;
    // Seconds until the level is back to zero for a note released at `gate`.
    double Length(double gate) const { return gate + _release; }

private:
    double HeldLevel(double t) const;

    double _attack;
    double _decay;
    double _sustain;
    double _release;
};

} // namespace pw::synth
