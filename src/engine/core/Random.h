#pragma once
// The one random source behind every random draw of the game.
//
// Seeded from the command line (--seed) or by tests; the draws are our own
// arithmetic on a 64-bit generator, so a seed gives the same sequence on every
// machine and standard library.
#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t seed();

    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Raw 64 bits.
    static std::uint64_t Next();
};

}  // namespace engine
