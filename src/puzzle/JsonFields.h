#pragma once
// Reading fields of a content file with messages that name the file and the field
// ("assets/pieces/pieces.json: pieces[2].breakForce: expected a number > 0").
// Every problem is collected; the caller logs them and refuses the whole file.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Vector2.h"

namespace pw {

class JsonFields {
public:
    using json = nlohmann::json;

    explicit JsonFields(std::string source) : _source(std::move(source)) {}

    // Parses text; a syntax error is recorded and gives a discarded value.
    json Parse(const std::string& text);

    // Required fields record an error when missing or of the wrong type; optional
    // ones give the fallback when missing and record an error when of the wrong type.
    std::optional<std::string> String(const json& obj, const std::string& key, const std::string& where,
                                      bool required = true);
    std::string String(const json& obj, const std::string& key, const std::string& where, const std::string& fallback);
    std::optional<float> Number(const json& obj, const std::string& key, const std::string& where,
                                bool required = true);
    float Number(const json& obj, const std::string& key, const std::string& where, float fallback);
    std::optional<int> Integer(const json& obj, const std::string& key, const std::string& where,
                               bool required = true);
    bool Bool(const json& obj, const std::string& key, const std::string& where, bool fallback);
    // [x, y] of numbers.
    std::optional<engine::Vector2> Point(const json& obj, const std::string& key, const std::string& where,
                                         bool required = true);
    // [x, y] of integers.
    std::optional<std::pair<int, int>> Cell(const json& obj, const std::string& key, const std::string& where,
                                            bool required = true);
    // The array at key; an empty one when missing and not required.
    const json& Array(const json& obj, const std::string& key, const std::string& where, bool required = true);

    // Records a problem at `where` (a field path such as "pieces[2].breakForce").
    void Error(const std::string& where, const std::string& problem);
    bool ok() const { return _errors.empty(); }
    const std::vector<std::string>& errors() const { return _errors; }
    // Logs every problem as an error.
    void LogErrors() const;
    const std::string& source() const { return _source; }

    static std::string Path(const std::string& where, const std::string& key) {
        return where.empty() ? key : where + "." + key;
    }
    static std::string Index(const std::string& where, std::size_t i) {
        return where + "[" + std::to_string(i) + "]";
    }

private:
    const json* Field(const json& obj, const std::string& key, const std::string& where, bool required);

    std::string _source;
    std::vector<std::string> _errors;
};

}  // namespace pw
