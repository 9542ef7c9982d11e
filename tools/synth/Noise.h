#pragma once

#include <cstdint>

namespace pw::synth {

// A small PCG32 generator. The standard distributions may differ between library versions,
// so every random draw of the synthesiser goes through this to keep renders byte-identical.
class Noise {
public:
    explicit Noise(std::uint64_t seed, std::uint64_t stream = 0x5eed);

    std::uint32_t NextBits();
    // Uniform in [0, 1).
    double Uniform();
    // White noise sample, uniform in [-1, 1).
    float Next();
    // Uniform in [lo, hi).
    double Range(double lo, double hi);
    // Uniform integer in [0, count); 0 when count <= 0.
    int Index(int count);

private:
    std::uint64_t _state = 0;
    std::uint64_t _increment = 1;
};

} // namespace pw::synth
