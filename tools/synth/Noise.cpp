/*
 * Produces repeatable random numbers by scaling the 32-bit output of NextBits.
 */
#include "synth/Noise.h"

namespace pw::synth {

// The low bit is forced on because the generator needs an odd increment for its full period.
Noise::Noise(std::uint64_t seed, std::uint64_t stream)
    : _increment((stream << 1u) | 1u)
{
    NextBits();
    _state += seed;
    NextBits();
}

std::uint32_t Noise::NextBits()
{
    const std::uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _increment;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a left shift by 32, which is undefined, into 0 when rotation is 0.
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

double Noise::Uniform()
{
    return NextBits() * (1.0 / 4294967296.0);
}

float Noise::Next()
{
    return static_cast<float>(Uniform() * 2.0 - 1.0);
}

double Noise::Range(double lo, double hi)
{
    return lo + (hi - lo) * Uniform();
}

int Noise::Index(int count)
{
    if (count <= 0)
        return 0;
    return static_cast<int>(Uniform() * count);
}

} // namespace pw::synth
