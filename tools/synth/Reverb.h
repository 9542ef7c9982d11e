#pragma once

#include "synth/OnePole.h"

#include <cstddef>
#include <vector>

namespace pw::synth {

// A small room: parallel damped feedback combs into two allpasses (Schroeder's layout). Its tail
// lasts about a second, short enough for ProcessPeriodic to settle within one pass of a loop.
// `spread` lengthens every delay a little, so the two channels of a stereo pair decorrelate.
class Reverb {
public:
    explicit Reverb(int spread = 0, double feedback = 0.72, double damping = 5000.0);

    float Process(float x);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t position = 0;
        OnePole damping;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t position = 0;
    };

    std::vector<Comb> _combs;
    std::vector<Allpass> _allpasses;
    double _feedback;
};

} // namespace pw::synth
