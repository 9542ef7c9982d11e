#pragma once
// The JSON rules the saved records and the configuration share.
//
// Writing: compact text, members in insertion order (ordered_json), text that is
// not valid UTF-8 replaced rather than refused. Reading outside text: a text that
// is not JSON or nests too deeply, and a member of the wrong kind, raise
// JsonRules::ReadError naming what was being read; the callers catch it at their
// boundary (a record falls back to its defaults, a remote routine stops).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

class JsonRules {
public:
    using Json = nlohmann::ordered_json;

    struct ReadError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // --- Writing.
    static std::string Dump(const Json& value);

    // --- Reading; every function raises ReadError. `what` names the value in the message.
    static Json Parse(std::string_view text, std::string_view what);
    static const Json& Object(const Json& value, std::string_view what);
    static std::int32_t Int32(const Json& value, std::string_view what);
    static bool Bool(const Json& value, std::string_view what);
    static double Number(const Json& value, std::string_view what);
    // A finite number inside the float range.
    static float Float(const Json& value, std::string_view what);
    static std::string String(const Json& value, std::string_view what);
    // A string, or none for JSON null.
    static std::optional<std::string> NullableString(const Json& value, std::string_view what);
    static std::vector<std::string> StringList(const Json& value, std::string_view what);
    static std::vector<std::int32_t> Int32List(const Json& value, std::string_view what);
    static std::vector<float> FloatList(const Json& value, std::string_view what);
    // A decimal integer written as text (a JSON member name).
    static std::int32_t Int32Key(std::string_view key, std::string_view what);

    // Calls read(member) when `object` has the member `name` (an absent member keeps
    // its default).
    template <class Fn>
    static void Member(const Json& object, const char* name, Fn&& read) {
        auto it = object.find(name);
        if (it != object.end()) read(*it);
    }

    // A name inside a message: `what`."member".
    static std::string Path(std::string_view what, std::string_view member);
};

}  // namespace pw
