#pragma once
// One named, typed parameter of an analytics event: text, a 64-bit integer or a
// double, as the analytics service keeps it. The attribution service gets the
// value as text (AsText).
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace pw {

struct AnalyticParameter {
    using Value = std::variant<std::string, std::int64_t, double>;

    AnalyticParameter(std::string parameterName, std::string text) : name(std::move(parameterName)), value(std::move(text)) {}
    AnalyticParameter(std::string parameterName, const char* text) : name(std::move(parameterName)), value(std::string(text)) {}
    AnalyticParameter(std::string parameterName, std::int64_t number) : name(std::move(parameterName)), value(number) {}
    AnalyticParameter(std::string parameterName, int number)
        : name(std::move(parameterName)), value(static_cast<std::int64_t>(number)) {}
    AnalyticParameter(std::string parameterName, double number) : name(std::move(parameterName)), value(number) {}

    // The value in its plain text form: the text itself, the integer in decimal, the
    // double in the shortest form that reads back to the same value ("0.5", "2").
    std::string AsText() const;

    bool operator==(const AnalyticParameter&) const = default;

    std::string name;
    Value value;
};

}  // namespace pw
