/*
 * Checks JSON values by kind and range before turning them into C++ values. Parse deals with the
 * text as a whole, the scalar readers test the kind before they extract anything, and the list
 * readers run a scalar reader on each element, so one bad element fails the whole list. The scalar
 * readers do not convert between text, numbers and booleans: the string "5" is not an integer and
 * 1 is not a boolean. No state is kept between calls.
 */
#include "data/JsonRules.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/JsonLimits.h"

namespace pw {
namespace {

// Signed and unsigned integers share one wording because the difference is only how the library
// stores them. A value written as 1.0 is stored as a float and is reported as "a number".
const char* KindName(const JsonRules::Json& v) {
    switch (v.type()) {
        case JsonRules::Json::value_t::null: return "null";
        case JsonRules::Json::value_t::object: return "an object";
        case JsonRules::Json::value_t::array: return "an array";
        case JsonRules::Json::value_t::string: return "a string";
        case JsonRules::Json::value_t::boolean: return "a boolean";
        case JsonRules::Json::value_t::number_integer:
        case JsonRules::Json::value_t::number_unsigned: return "an integer";
        case JsonRules::Json::value_t::number_float: return "a number";
        default: return "an unreadable value";
    }
}

// Always throws, which lets the readers use the value straight after their check. A typical
// message is: LevelStatistic."level" should be an integer but is a string.
[[noreturn]] void Wrong(const JsonRules::Json& v, std::string_view what, std::string_view expected) {
    throw JsonRules::ReadError(engine::Str(what, " should be ", expected, " but is ", KindName(v)));
}

}  // namespace

// An indent of -1 gives text without line breaks. The library's default error handler would throw
// its own exception type on invalid UTF-8.
std::string JsonRules::Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string JsonRules::Path(std::string_view what, std::string_view member) {
    return engine::Str(what, ".\"", member, "\"");
}

JsonRules::Json JsonRules::Parse(std::string_view text, std::string_view what) {
    // The depth is measured on the raw text, before the parser builds any nested values. A depth
    // of exactly MAX_JSON_DEPTH is still accepted.
    if (engine::JsonNestingDepth(text) > engine::MAX_JSON_DEPTH) {
        throw ReadError(engine::Str(what, " nests deeper than ", engine::MAX_JSON_DEPTH, " levels"));
    }
    // The last argument turns the library's exceptions off; a syntax error then yields a discarded
    // value, which the next line turns into a ReadError.
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) throw ReadError(engine::Str(what, " is not JSON text"));
    return parsed;
}

// Returns the caller's own value by reference, so the result lives no longer than the argument.
const JsonRules::Json& JsonRules::Object(const Json& value, std::string_view what) {
    if (!value.is_object()) Wrong(value, what, "an object");
    return value;
}

std::int32_t JsonRules::Int32(const Json& value, std::string_view what) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // The library also answers true to is_number_integer for unsigned values, so the unsigned case
    // comes first; a huge one read as int64 could wrap into range. 2147483647 is returned,
    // 2147483648 drops to the range error at the end, and -5 takes the second branch.
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(hi)) return static_cast<std::int32_t>(u);
    } else if (value.is_number_integer()) {
        auto i = value.get<std::int64_t>();
        if (i >= lo && i <= hi) return static_cast<std::int32_t>(i);
    } else {
        Wrong(value, what, "an integer");
    }
    throw ReadError(engine::Str(what, " is outside the 32-bit integer range"));
}

bool JsonRules::Bool(const Json& value, std::string_view what) {
    if (!value.is_boolean()) Wrong(value, what, "true or false");
    return value.get<bool>();
}

// Integers are accepted as well as floats.
double JsonRules::Number(const Json& value, std::string_view what) {
    if (!value.is_number()) Wrong(value, what, "a number");
    return value.get<double>();
}

float JsonRules::Float(const Json& value, std::string_view what) {
    double d = Number(value, what);
    // The range is tested while the value is still a double, because converting an out-of-range
    // double to float is undefined. For example, 1e39 is refused, the float limit being about
    // 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        throw ReadError(engine::Str(what, " is outside the float range"));
    }
    return static_cast<float>(d);
}

std::string JsonRules::String(const Json& value, std::string_view what) {
    if (!value.is_string()) Wrong(value, what, "a string");
    return value.get<std::string>();
}

// Only an explicit null gives an empty result here; an absent member is handled earlier by Member,
// which then does not call its reader.
std::optional<std::string> JsonRules::NullableString(const Json& value, std::string_view what) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_string()) Wrong(value, what, "a string or null");
    return value.get<std::string>();
}

std::vector<std::string> JsonRules::StringList(const Json& value, std::string_view what) {
    if (!value.is_array()) Wrong(value, what, "an array of strings");
    std::vector<std::string> out;
    out.reserve(value.size());
    // The index goes into the name, so a bad third element of "level_order" is reported as
    // level_order[2].
    for (std::size_t i = 0; i < value.size(); ++i) out.push_back(String(value[i], engine::Str(what, "[", i, "]")));
    return out;
}

std::vector<std::int32_t> JsonRules::Int32List(const Json& value, std::string_view what) {
    if (!value.is_array()) Wrong(value, what, "an array of integers");
    std::vector<std::int32_t> out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) out.push_back(Int32(value[i], engine::Str(what, "[", i, "]")));
    return out;
}

std::vector<float> JsonRules::FloatList(const Json& value, std::string_view what) {
    if (!value.is_array()) Wrong(value, what, "an array of numbers");
    std::vector<float> out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) out.push_back(Float(value[i], engine::Str(what, "[", i, "]")));
    return out;
}

std::int32_t JsonRules::Int32Key(std::string_view key, std::string_view what) {
    std::string_view digits = key;
    // from_chars accepts a minus sign but no plus sign, so a leading plus is removed first: "+7"
    // reads as 7.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end test refuses trailing characters, as in "12a", and the error code covers overflow
    // and text with no digits. from_chars skips no blanks, so " 5" is refused too.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        throw ReadError(engine::Str(what, " has the key \"", key, "\", which is not a 32-bit integer"));
    }
    return value;
}

}  // namespace pw
