/*
 * Turns whichever of the three value types a parameter holds into text, with std::to_chars so that
 * the locale cannot change the digits or the decimal point.
 */
#include "common/AnalyticParameter.h"

#include <array>
#include <charconv>

namespace pw {

std::string AnalyticParameter::AsText() const {
    if (const std::string* text = std::get_if<std::string>(&value)) return *text;
    // 32 characters are enough: an int64 needs at most 20, a shortest-form double 24.
    std::array<char, 32> buffer{};
    std::to_chars_result written{};
    if (const std::int64_t* integer = std::get_if<std::int64_t>(&value)) {
        written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *integer);
    } else {
        written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::get<double>(value));
    }
    return std::string(buffer.data(), written.ptr);
}

}  // namespace pw
