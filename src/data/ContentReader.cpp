/*
 * Parses JSON text and hands out light views that check fields as they are read. ReadFile goes
 * through Parse, Root wraps the result, and ContentObject and ContentList step down from there,
 * each carrying the path of the place it stands at. The views hold raw pointers to the reader and
 * to the parsed value, so both must outlive them. Problems found by the views land in the reader's
 * one error list, which AddTo copies into a report. A value that fails its check becomes a null
 * pointer inside the next view, which then reads as absent.
 */
#include "data/ContentReader.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/JsonLimits.h"

namespace pw {

using Json = nlohmann::json;

namespace {

// Shared by IsCell and Int. Values this small fit an int, so the later narrowing from long long
// loses nothing.
constexpr long long WHOLE_LIMIT = 1000000;
constexpr std::size_t QUOTE_LENGTH = 40;

// A limit as a message shows it: 10000, not 1e+04.
long long Whole(float limit) { return static_cast<long long>(limit); }

bool InRange(const Json& v, double limit) {
    if (!v.is_number()) return false;
    const double x = v.get<double>();
    return std::isfinite(x) && std::fabs(x) <= limit;
}

// Only the shape is checked here. Point asks this first and IsWorldPoint second, so [1, "a"] is
// reported as not being [x, y], while [20000, 0] is reported as outside the limits.
bool IsPair(const Json& v) { return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number(); }

bool IsWorldPoint(const Json& v) {
    if (!v.is_array() || v.size() != 2) return false;
    return InRange(v[0], ContentReader::WORLD_LIMIT) && InRange(v[1], ContentReader::WORLD_LIMIT);
}

// [2, 3] holds and [2.0, 3] does not, because the parser keeps 2.0 as floating point. The type
// test must stay ahead of the get calls, which would throw on a text.
bool IsCell(const Json& v) {
    if (!v.is_array() || v.size() != 2) return false;
    for (const Json& c : v) {
        if (!c.is_number_integer() || c.get<long long>() < 0 || c.get<long long>() > WHOLE_LIMIT) return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- reader

ContentReader::ContentReader(std::string file) : _file(std::move(file)) {}

std::optional<Json> ContentReader::ReadFile() {
    std::ifstream in(_file, std::ios::binary);
    if (!in) {
        Error("", "cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

std::optional<Json> ContentReader::Parse(std::string_view text) {
    // A deep nest would only exhaust the stack of whatever walks it later.
    if (engine::JsonNestingDepth(text) > engine::MAX_JSON_DEPTH) {
        Error("", engine::Str("nests deeper than ", engine::MAX_JSON_DEPTH, " levels"));
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        Error("", engine::Str("not valid JSON (at byte ", e.byte, ")"));
    }
    return std::nullopt;
}

// The empty path makes Join leave out the dot, so a top-level field is named "pieces" and not
// ".pieces".
ContentObject ContentReader::Root(const Json& value) { return Object(value, ""); }

ContentObject ContentReader::Object(const Json& value, const std::string& path) {
    if (!value.is_object()) {
        Error(path, "expected an object, got " + Quote(value));
        return ContentObject(*this, nullptr, path);
    }
    return ContentObject(*this, &value, path);
}

void ContentReader::Error(const std::string& path, const std::string& message) {
    _errors.push_back({_file, path, message});
}

void ContentReader::AddTo(ContentReport& report) const {
    for (const ContentError& e : _errors) report.Add(e);
}

std::string ContentReader::Quote(const Json& value) {
    // The replace handler puts a substitute character for invalid UTF-8, where the default handler
    // would throw while a message is being built.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // A text of 41 bytes becomes its first 37 plus the dots, 40 in total; one of exactly 40 stays
    // whole.
    if (text.size() > QUOTE_LENGTH) text = text.substr(0, QUOTE_LENGTH - 3) + "...";
    return text;
}

// Works with Index to build nested paths: Index("pieces", 3) gives "pieces[3]", and joining "mass"
// to that gives "pieces[3].mass".
std::string ContentReader::Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string ContentReader::Index(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

std::string ChoiceNames(const std::vector<const char*>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
        out += names[i];
    }
    return out;
}

// ---------------------------------------------------------------- list

ContentList::ContentList(ContentReader& reader, const Json* value, std::string path)
    : _reader(&reader), _value(value && value->is_array() ? value : nullptr), _path(std::move(path)) {}

// The index must be below size(). A list that was not given has a null _value and size 0, so a
// loop bounded by size() never reaches the dereference; the same goes for List, Name and Expected.
ContentObject ContentList::Object(std::size_t i) const {
    const Json& v = (*_value)[i];
    if (!v.is_object()) {
        Expected(i, "an object");
        return ContentObject(*_reader, nullptr, PathOf(i));
    }
    return ContentObject(*_reader, &v, PathOf(i));
}

ContentList ContentList::List(std::size_t i) const {
    const Json& v = (*_value)[i];
    if (!v.is_array()) {
        Expected(i, "a list");
        return ContentList(*_reader, nullptr, PathOf(i));
    }
    return ContentList(*_reader, &v, PathOf(i));
}

std::optional<std::string> ContentList::Name(std::size_t i, std::string_view what) const {
    const Json& v = (*_value)[i];
    if (!v.is_string() || v.get<std::string>().empty()) {
        Expected(i, what);
        return std::nullopt;
    }
    return v.get<std::string>();
}

void ContentList::Expected(std::size_t i, std::string_view what) const {
    _reader->Error(PathOf(i), engine::Str("expected ", what, ", got ", ContentReader::Quote((*_value)[i])));
}

// ---------------------------------------------------------------- object

ContentObject::ContentObject(ContentReader& reader, const Json* value, std::string path)
    : _reader(&reader), _value(value && value->is_object() ? value : nullptr), _path(std::move(path)) {}

// An invalid view answers as if it had no fields. The pointer leads into the parsed document and
// lives no longer than it.
const Json* ContentObject::Find(std::string_view key) const {
    if (!_value) return nullptr;
    auto it = _value->find(key);
    return it == _value->end() ? nullptr : &*it;
}

void ContentObject::Wrong(std::string_view key, std::string_view what) const {
    const Json* v = Find(key);
    _reader->Error(PathOf(key), engine::Str("expected ", what, ", got ", v ? ContentReader::Quote(*v) : "nothing"));
}

void ContentObject::Error(std::string_view key, const std::string& message) const {
    _reader->Error(key.empty() ? _path : PathOf(key), message);
}

// An absent field is passed over because a required read has already recorded it as missing. A
// field of the wrong kind is still present, so callers let `holds` be true when the read gave
// none; otherwise the field would be reported twice.
void ContentObject::Expect(std::string_view key, bool holds, std::string_view what) const {
    if (!holds && Has(key)) Wrong(key, what);
}

void ContentObject::OnlyFields(std::initializer_list<std::string_view> known) const {
    if (!_value) return;
    for (auto it = _value->begin(); it != _value->end(); ++it) {
        bool ok = false;
        for (std::string_view k : known) ok = ok || it.key() == k;
        if (!ok) _reader->Error(PathOf(it.key()), "unknown field");
    }
}

// The typed reads share this order of checks. An invalid view stays silent, so one bad object does
// not set off a "missing" for each field below it. Optional excuses only absence: a present field
// of the wrong kind is an error either way, and an explicit JSON null counts as present and fails
// the kind tests used here.
template <class Holds>
const Json* ContentObject::Typed(std::string_view key, Need need, Holds holds, std::string_view what) const {
    if (!_value) return nullptr;
    const Json* v = Find(key);
    if (!v) {
        if (need == Need::Required) _reader->Error(PathOf(key), "missing");
        return nullptr;
    }
    if (!holds(*v)) {
        Wrong(key, what);
        return nullptr;
    }
    return v;
}

std::optional<std::string> ContentObject::String(std::string_view key, Need need) const {
    const Json* v = Typed(key, need, [](const Json& j) { return j.is_string(); }, "a text");
    if (!v) return std::nullopt;
    return v->get<std::string>();
}

std::string ContentObject::String(std::string_view key, const std::string& fallback) const {
    return String(key, Need::Optional).value_or(fallback);
}

std::optional<std::string> ContentObject::Name(std::string_view key, std::string_view what, Need need) const {
    const Json* v = Typed(
        key, need, [](const Json& j) { return j.is_string() && !j.get<std::string>().empty(); }, what);
    if (!v) return std::nullopt;
    return v->get<std::string>();
}

std::optional<float> ContentObject::Number(std::string_view key, Need need) const {
    const Json* v = Typed(key, need, [](const Json& j) { return j.is_number(); }, "a number");
    if (!v) return std::nullopt;
    if (!InRange(*v, ContentReader::NUMBER_LIMIT)) {
        Wrong(key, engine::Str("a number from -", Whole(ContentReader::NUMBER_LIMIT), " to ",
                               Whole(ContentReader::NUMBER_LIMIT)));
        return std::nullopt;
    }
    return v->get<float>();
}

float ContentObject::Number(std::string_view key, float fallback) const {
    return Number(key, Need::Optional).value_or(fallback);
}

// A literal such as 3.0 is refused, since the parser stores it as floating point. A value out of
// range gets the same wording, so 2000000 is reported as "expected a whole number, got 2000000".
std::optional<int> ContentObject::Int(std::string_view key, Need need) const {
    const Json* v = Typed(
        key, need,
        [](const Json& j) {
            return j.is_number_integer() && j.get<long long>() >= -WHOLE_LIMIT && j.get<long long>() <= WHOLE_LIMIT;
        },
        "a whole number");
    if (!v) return std::nullopt;
    return static_cast<int>(v->get<long long>());
}

int ContentObject::Int(std::string_view key, int fallback) const { return Int(key, Need::Optional).value_or(fallback); }

std::optional<bool> ContentObject::Bool(std::string_view key, Need need) const {
    const Json* v = Typed(key, need, [](const Json& j) { return j.is_boolean(); }, "true or false");
    if (!v) return std::nullopt;
    return v->get<bool>();
}

bool ContentObject::Bool(std::string_view key, bool fallback) const {
    return Bool(key, Need::Optional).value_or(fallback);
}

std::optional<engine::Vector2> ContentObject::Point(std::string_view key, Need need) const {
    const Json* v = Typed(key, need, IsPair, "[x, y]");
    if (!v) return std::nullopt;
    if (!IsWorldPoint(*v)) {
        Wrong(key, engine::Str("[x, y] within -", Whole(ContentReader::WORLD_LIMIT), " to ",
                               Whole(ContentReader::WORLD_LIMIT)));
        return std::nullopt;
    }
    return engine::Vector2{(*v)[0].get<float>(), (*v)[1].get<float>()};
}

std::optional<std::pair<int, int>> ContentObject::Cell(std::string_view key, Need need) const {
    const Json* v = Typed(key, need, IsCell, "[column, row] of whole numbers >= 0");
    if (!v) return std::nullopt;
    return std::pair<int, int>{(*v)[0].get<int>(), (*v)[1].get<int>()};
}

ContentList ContentObject::List(std::string_view key, Need need, std::size_t maxItems) const {
    const Json* v = Typed(key, need, [](const Json& j) { return j.is_array(); }, "a list");
    // Too long a list is dropped whole, not cut to fit: with the default limit 10000 entries pass,
    // and 10001 give an empty list and an error.
    if (v && v->size() > maxItems) {
        Error(key, engine::Str("has ", v->size(), " entries, more than the ", maxItems, " allowed"));
        v = nullptr;
    }
    return ContentList(*_reader, v, PathOf(key));
}

// An absent optional object also gives an invalid view, so its required fields are not reported as
// missing; valid() tells whether it was there.
ContentObject ContentObject::Object(std::string_view key, Need need) const {
    const Json* v = Typed(key, need, [](const Json& j) { return j.is_object(); }, "an object");
    return ContentObject(*_reader, v, PathOf(key));
}

}  // namespace pw
