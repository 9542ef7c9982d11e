#include "common/MyFunc.h"

#include <cmath>

#include "engine/core/Random.h"

namespace pw {

std::string MyFunc::FormatMoney(std::int64_t amount) {
    // Built from the unsigned magnitude so the most negative value is handled too.
    std::uint64_t magnitude = amount < 0 ? ~static_cast<std::uint64_t>(amount) + 1 : static_cast<std::uint64_t>(amount);
    std::string digits = std::to_string(magnitude);
    std::string out;
    int lead = static_cast<int>(digits.size() % 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (static_cast<int>(i) - lead) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return amount < 0 ? "-" + out : out;
}

std::string MyFunc::RandomValue(const std::vector<std::string>& input) {
    if (input.empty()) return "";
    return input[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(input.size())))];
}

int MyFunc::GetRandomWeightedIndex(const std::vector<float>* weights) {
    if (!weights || weights->empty()) return -1;
    for (std::size_t i = 0; i < weights->size(); ++i) {
        float w = (*weights)[i];
        if (std::isinf(w) && w > 0) return static_cast<int>(i);
    }
    return GetRandomWeightedIndex(*weights, engine::Random::value());
}

int MyFunc::GetRandomWeightedIndex(const std::vector<float>& weights, float v) {
    if (weights.empty()) return -1;
    float sum = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        float w = weights[i];
        if (std::isnan(w) || w < 0) continue;
        if (std::isinf(w)) return static_cast<int>(i);
        sum += w;
    }
    float running = 0.0f;
    int lastCounted = -1;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        float w = weights[i];
        if (!(w > 0)) continue;  // zero, negative and NaN weights never win
        running += w / sum;
        lastCounted = static_cast<int>(i);
        if (v <= running) return lastCounted;
    }
    // The fractions can add up to a hair under 1; a draw of exactly 1 then belongs
    // to the last positive weight rather than to nobody.
    return lastCounted;
}

}  // namespace pw
