/*
 * Reads typed values out of parsed JSON and collects problems in a list instead of throwing. The
 * getters fetch their value through Field, then check its type and, for numbers, its range before
 * handing it on. A bad value therefore gives an empty result or the fallback, plus an error naming
 * its place. An absent optional key gives the same result without an error, so only the error list
 * tells the two apart. LogErrors writes the list out but does not clear it.
 */
#include "puzzle/JsonFields.h"

#include <cmath>

#include "engine/core/Log.h"

namespace pw {

JsonFields::json JsonFields::Parse(const std::string& text) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    // It is still returned after the error; as it is not an object, a later Field call on it
    // records a further error.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) Error("", "not valid JSON");
    return value;
}

void JsonFields::Error(const std::string& where, const std::string& problem) {
    _errors.push_back(where.empty() ? engine::Str(_source, ": ", problem)
                                    : engine::Str(_source, ": ", where, ": ", problem));
}

void JsonFields::LogErrors() const {
    for (const auto& e : _errors) engine::Log::Error(e);
}

const JsonFields::json* JsonFields::Field(const json& obj, const std::string& key, const std::string& where,
                                          bool required) {
    if (!obj.is_object()) {
        Error(where, "expected an object");
        return nullptr;
    }
    auto it = obj.find(key);
    if (it == obj.end()) {
        // A key that is present with the value null is not missing: it gets past this point and
        // fails the caller's type check instead.
        if (required) Error(Path(where, key), "missing");
        return nullptr;
    }
    // Points into obj itself, so it is valid only while that JSON value lives unchanged.
    return &*it;
}

std::optional<std::string> JsonFields::String(const json& obj, const std::string& key, const std::string& where,
                                              bool required) {
    const json* v = Field(obj, key, where, required);
    if (!v) return std::nullopt;
    if (!v->is_string()) {
        Error(Path(where, key), "expected a string");
        return std::nullopt;
    }
    return v->get<std::string>();
}

std::string JsonFields::String(const json& obj, const std::string& key, const std::string& where,
                               const std::string& fallback) {
    // A value of the wrong type also ends in the fallback, but its error has been recorded by
    // then.
    return String(obj, key, where, false).value_or(fallback);
}

std::optional<float> JsonFields::Number(const json& obj, const std::string& key, const std::string& where,
                                        bool required) {
    const json* v = Field(obj, key, where, required);
    if (!v) return std::nullopt;
    if (!v->is_number()) {
        Error(Path(where, key), "expected a number");
        return std::nullopt;
    }
    float f = v->get<float>();
    // A number can be valid JSON and still too large for a float: 1e39 becomes infinity and is
    // refused here.
    if (!std::isfinite(f)) {
        Error(Path(where, key), "expected a finite number");
        return std::nullopt;
    }
    return f;
}

float JsonFields::Number(const json& obj, const std::string& key, const std::string& where, float fallback) {
    return Number(obj, key, where, false).value_or(fallback);
}

std::optional<int> JsonFields::Integer(const json& obj, const std::string& key, const std::string& where,
                                       bool required) {
    const json* v = Field(obj, key, where, required);
    if (!v) return std::nullopt;
    // Goes by how the number is written: 3 passes, but 3.0 is parsed as floating point and
    // refused.
    if (!v->is_number_integer()) {
        Error(Path(where, key), "expected a whole number");
        return std::nullopt;
    }
    auto i = v->get<long long>();
    // Checked in the wide type before narrowing, so 5000000000 is reported rather than cut down to
    // an int; both limits are themselves accepted.
    if (i < -1000000 || i > 1000000) {
        Error(Path(where, key), "out of range");
        return std::nullopt;
    }
    return static_cast<int>(i);
}

bool JsonFields::Bool(const json& obj, const std::string& key, const std::string& where, bool fallback) {
    const json* v = Field(obj, key, where, false);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        Error(Path(where, key), "expected true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::optional<engine::Vector2> JsonFields::Point(const json& obj, const std::string& key, const std::string& where,
                                                 bool required) {
    const json* v = Field(obj, key, where, required);
    if (!v) return std::nullopt;
    // The order matters: the size is tested before the elements are indexed, so [1] is reported
    // without touching a second element.
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        Error(Path(where, key), "expected [x, y]");
        return std::nullopt;
    }
    engine::Vector2 p{(*v)[0].get<float>(), (*v)[1].get<float>()};
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        Error(Path(where, key), "expected finite numbers");
        return std::nullopt;
    }
    return p;
}

std::optional<std::pair<int, int>> JsonFields::Cell(const json& obj, const std::string& key,
                                                    const std::string& where, bool required) {
    const json* v = Field(obj, key, where, required);
    if (!v) return std::nullopt;
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number_integer() || !(*v)[1].is_number_integer()) {
        Error(Path(where, key), "expected [column, row] of whole numbers");
        return std::nullopt;
    }
    auto x = (*v)[0].get<long long>(), y = (*v)[1].get<long long>();
    // Unlike Integer, this refuses negatives, so [-1, 0] is an error. Whether the cell lies inside
    // a particular grid is left to the caller.
    if (x < 0 || y < 0 || x > 1000000 || y > 1000000) {
        Error(Path(where, key), "out of range");
        return std::nullopt;
    }
    return std::pair<int, int>{static_cast<int>(x), static_cast<int>(y)};
}

const JsonFields::json& JsonFields::Array(const json& obj, const std::string& key, const std::string& where,
                                          bool required) {
    // Static because a reference to it is returned: it must outlive the call, and callers can loop
    // over the result without a check.
    static const json empty = json::array();
    const json* v = Field(obj, key, where, required);
    if (!v) return empty;
    if (!v->is_array()) {
        Error(Path(where, key), "expected a list");
        return empty;
    }
    return *v;
}

}  // namespace pw
