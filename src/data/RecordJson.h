#pragma once
// Shared pieces of the records' JSON rules (the records' own .cpp files use these).
#include <string>
#include <string_view>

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
