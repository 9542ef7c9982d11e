#pragma once
// Small shared functions: money text, random picks.
#include <cstdint>
#include <string>
#include <vector>

namespace pw {

class MyFunc {
public:
    // The integer with "," between groups of three digits and no decimals: 1234567 -> "1,234,567".
    static std::string FormatMoney(std::int64_t amount);
    // One element chosen uniformly at random; "" for an empty array.
    static std::string RandomValue(const std::vector<std::string>& input);
    // An index drawn with probability proportional to its weight; -1 for a missing
    // (nullptr) or empty array or when no weight is positive. Negative and NaN weights
    // are skipped; a weight of +infinity wins at once.
    static int GetRandomWeightedIndex(const std::vector<float>* weights);
    static int GetRandomWeightedIndex(const std::vector<float>& weights) { return GetRandomWeightedIndex(&weights); }
    // The same with the uniform draw v (0..1) given, so the walk can be checked exactly.
    static int GetRandomWeightedIndex(const std::vector<float>& weights, float v);
};

}  // namespace pw
