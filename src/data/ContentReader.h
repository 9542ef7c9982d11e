#pragma once
// The one way content files are read: typed fields with their ranges, and every
// problem recorded with the file and the JSON path of the field instead of
// stopping at the first one, so a single run lists all that an author must fix.
//
//   ContentReader reader("assets/pieces/pieces.json");
//   auto root = reader.ReadFile();
//   ContentObject file = reader.Root(*root);
//   ContentList pieces = file.List("pieces");
//   for (std::size_t i = 0; i < pieces.size(); ++i) {
//       ContentObject piece = pieces.Object(i);
//       auto mass = piece.Number("mass");                 // required
//       piece.Expect("mass", !mass || *mass > 0, "a number > 0");
//       bool road = piece.Bool("isRoad", false);          // optional, with its default
//   }
//   reader.errors();  // "assets/pieces/pieces.json: pieces[3].mass: expected a number, got "heavy""
//
// A field of the wrong kind gives none (or the fallback) and an error; a missing
// required field gives none and "missing". Readers go on after an error, so they
// can find the next one, and decide at the end what a file with errors means.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/ContentReport.h"
#include "engine/core/Vector2.h"

namespace pw {

class ContentObject;

// Whether a field must be given.
enum class Need { Required, Optional };

class ContentReader {
public:
    using Json = nlohmann::json;

    // --- What content may hold. Nothing shipped comes near these; they keep a
    // hostile or broken file from reaching Box2D with numbers it cannot handle
    // (it asserts on rays and polygons that round to nothing) or from costing
    // minutes and gigabytes to build.
    // Any number: far beyond every duration, force, angle or order content uses.
    static constexpr float NUMBER_LIMIT = 1.0e6f;
    // World positions, in metres from the origin: a float still resolves
    // millimetres there, and Box2D's broad phase stays exact.
    static constexpr float WORLD_LIMIT = 1.0e4f;
    // Entries of any one list, unless the reader sets a tighter bound.
    static constexpr std::size_t LIST_LIMIT = 10000;

    // `file` names the file in every message.
    explicit ContentReader(std::string file);

    // Reads and parses `file`; none (with the error recorded) when it cannot be read
    // or is not JSON.
    std::optional<Json> ReadFile();
    // Parses text that was read elsewhere.
    std::optional<Json> Parse(std::string_view text);
    // The top of the file, which must be an object.
    ContentObject Root(const Json& value);
    // A value at `path` that must be an object; an invalid view (with the error
    // recorded) when it is not.
    ContentObject Object(const Json& value, const std::string& path);

    // Records a problem at `path` (empty: the file as a whole).
    void Error(const std::string& path, const std::string& message);
    const std::vector<ContentError>& errors() const { return _errors; }
    std::size_t errorCount() const { return _errors.size(); }
    bool ok() const { return _errors.empty(); }
    // Adds every recorded problem to `report`.
    void AddTo(ContentReport& report) const;
    const std::string& file() const { return _file; }

    // A value as it is quoted in messages: JSON text, cut short when long.
    static std::string Quote(const Json& value);
    // "path.key" and "path[i]".
    static std::string Join(const std::string& path, std::string_view key);
    static std::string Index(const std::string& path, std::size_t i);

private:
    std::string _file;
    std::vector<ContentError> _errors;
};

// A list being read; its elements are read by index.
class ContentList {
public:
    using Json = nlohmann::json;

    ContentList(ContentReader& reader, const Json* value, std::string path);

    std::size_t size() const { return _value ? _value->size() : 0; }
    bool empty() const { return size() == 0; }
    // Whether the list was given (and is a list).
    bool given() const { return _value != nullptr; }
    const Json& operator[](std::size_t i) const { return (*_value)[i]; }
    const std::string& path() const { return _path; }
    std::string PathOf(std::size_t i) const { return ContentReader::Index(_path, i); }

    // Element i as an object; an invalid one (with the error recorded) when it is not.
    ContentObject Object(std::size_t i) const;
    // Element i as a list.
    ContentList List(std::size_t i) const;
    // Element i as a text that is not empty; `what` names it in the message ("an art name").
    std::optional<std::string> Name(std::size_t i, std::string_view what = "a text") const;
    // Records "expected <what>, got <value>" for element i.
    void Expected(std::size_t i, std::string_view what) const;
    ContentReader& reader() const { return *_reader; }

private:
    ContentReader* _reader;
    const Json* _value;
    std::string _path;
};

// An object being read: its fields by name, with their kinds and ranges checked.
class ContentObject {
public:
    using Json = nlohmann::json;

    // `value` null or not an object gives an invalid view whose reads all give none
    // (the caller has recorded why).
    ContentObject(ContentReader& reader, const Json* value, std::string path);

    bool valid() const { return _value != nullptr; }
    const std::string& path() const { return _path; }
    std::string PathOf(std::string_view key) const { return ContentReader::Join(_path, key); }
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    // The raw value of a field, or null.
    const Json* Find(std::string_view key) const;
    ContentReader& reader() const { return *_reader; }

    // --- Fields. A required field that is absent records "missing".
    std::optional<std::string> String(std::string_view key, Need need = Need::Required) const;
    std::string String(std::string_view key, const std::string& fallback) const;
    // A text that may not be empty; `what` names it ("a slot name").
    std::optional<std::string> Name(std::string_view key, std::string_view what = "a name",
                                    Need need = Need::Required) const;
    // A finite number from -NUMBER_LIMIT to NUMBER_LIMIT.
    std::optional<float> Number(std::string_view key, Need need = Need::Required) const;
    float Number(std::string_view key, float fallback) const;
    // A whole number from -1000000 to 1000000 (content never needs more, and
    // products of two stay inside an int).
    std::optional<int> Int(std::string_view key, Need need = Need::Required) const;
    int Int(std::string_view key, int fallback) const;
    std::optional<bool> Bool(std::string_view key, Need need) const;
    bool Bool(std::string_view key, bool fallback) const;
    // [x, y], each within -WORLD_LIMIT to WORLD_LIMIT.
    std::optional<engine::Vector2> Point(std::string_view key, Need need = Need::Required) const;
    // [column, row] of whole numbers >= 0.
    std::optional<std::pair<int, int>> Cell(std::string_view key, Need need = Need::Required) const;
    // One of the names in `choices` (compared exactly), as its value.
    template <class T>
    std::optional<T> Choice(std::string_view key, std::initializer_list<std::pair<const char*, T>> choices,
                            Need need = Need::Required) const;
    // A list of at most `maxItems` entries; an empty one when absent, of the wrong
    // kind or longer (recorded).
    ContentList List(std::string_view key, Need need = Need::Required,
                     std::size_t maxItems = ContentReader::LIST_LIMIT) const;
    // An object; an invalid view when absent (or of the wrong kind, recorded).
    ContentObject Object(std::string_view key, Need need = Need::Required) const;

    // --- Checks.
    // Records "expected <what>, got <value>" for the field when `holds` is false and the
    // field is given.
    void Expect(std::string_view key, bool holds, std::string_view what) const;
    // Records `message` for the field ("" for this object itself).
    void Error(std::string_view key, const std::string& message) const;
    // Records "unknown field" for every field not in `known`, so a misspelt name is
    // never passed over silently.
    void OnlyFields(std::initializer_list<std::string_view> known) const;

private:
    // The field when given and of the right kind; records the problem otherwise.
    template <class Holds>
    const Json* Typed(std::string_view key, Need need, Holds holds, std::string_view what) const;
    void Wrong(std::string_view key, std::string_view what) const;

    ContentReader* _reader;
    const Json* _value;
    std::string _path;
};

// The names of `choices` as a message lists them: "bar, joint or portal".
std::string ChoiceNames(const std::vector<const char*>& names);

template <class T>
std::optional<T> ContentObject::Choice(std::string_view key, std::initializer_list<std::pair<const char*, T>> choices,
                                       Need need) const {
    auto name = String(key, need);
    if (!name) return std::nullopt;
    std::vector<const char*> names;
    for (const auto& [n, value] : choices) {
        if (*name == n) return value;
        names.push_back(n);
    }
    Wrong(key, ChoiceNames(names));
    return std::nullopt;
}

}  // namespace pw
