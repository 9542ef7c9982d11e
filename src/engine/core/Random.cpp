/*
 * Keeps one generator for the whole program, from which all draws come, so a seed and the order of
 * calls fix the results. The float and integer ranges are both built on Next.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

// splitmix64 to spread the seed, xoshiro256** for the stream.
struct Generator {
    std::uint64_t s[4]{};
    std::uint64_t seed = 0;

    static std::uint64_t SplitMix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // k must lie in 1..63, because a shift by 64 is undefined.
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    void Reseed(std::uint64_t value) {
        seed = value;
        std::uint64_t x = value;
        // SplitMix advances x on each call, so the four words differ and cannot all be zero, a
        // state the stream would never leave.
        for (auto& word : s) word = SplitMix(x);
    }
    std::uint64_t Next() {
        std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& Gen() {
    static Generator g = [] {
        Generator x;
        // Until Seed is called, each run draws the same sequence.
        x.Reseed(0x5EEDu);
        return x;
    }();
    return g;
}

}  // namespace

void Random::Seed(std::uint64_t seed) { Gen().Reseed(seed); }
std::uint64_t Random::seed() { return Gen().seed; }
std::uint64_t Random::Next() { return Gen().Next(); }

float Random::value() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    std::uint64_t bits = Gen().Next() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first, as the full int range spans 4294967295, too large for an int.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps it uniform for spans that do not divide 2^64.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do {
        r = Gen().Next();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

}  // namespace engine
