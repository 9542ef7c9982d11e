#pragma once
// Shared pieces of the records' JSON rules (the records' own .cpp files use these).
#include <string>
#include <string_view>
#include <vector>

#include "data/JsonRules.h"
#include "data/LevelStatistic.h"

namespace pw {

struct RecordJson {
    using Json = JsonRules::Json;

    static Json ToJson(const LevelStatistic& statistic);
    // Reads a statistic object over `statistic`; raises JsonRules::ReadError.
    static void Read(const Json& value, LevelStatistic& statistic, std::string_view what);

    // Parses a stored record text and checks it is an object; raises ReadError.
    static Json ParseRecord(const std::string& text, std::string_view record);
    // Reads the member `name` of `object` with read(value) when it is there. A
    // member that cannot be read is listed in `broken` and keeps the value it had,
    // so one bad member does not cost the record its others. `read` must assign
    // only once it has the whole value (read into a local, then assign).
    template <class Fn>
    static void Member(const Json& object, const char* name, std::vector<std::string>& broken, Fn&& read) {
        auto it = object.find(name);
        if (it == object.end()) return;
        try {
            read(*it);
        } catch (const JsonRules::ReadError& e) {
            broken.push_back(e.what());
        }
    }

    // Hands the broken members' problems to the caller, when it asked for them.
    static void Report(std::vector<std::string>& broken, std::vector<std::string>* out) {
        if (out) *out = std::move(broken);
    }

    // Runs read() and turns a ReadError into false plus the message.
    template <class Fn>
    static bool Guard(Fn&& read, std::string* error) {
        try {
            read();
            return true;
        } catch (const std::exception& e) {
            if (error) *error = e.what();
            return false;
        }
    }
};

}  // namespace pw
