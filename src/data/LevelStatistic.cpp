/*
 * Converts a LevelStatistic to JSON text and back. ToJsonText dumps the object that ToJson builds,
 * while ReadJsonText runs ParseRecord and Read inside Guard, so a failure reaches its caller as
 * false plus a message.
 */
#include "data/LevelStatistic.h"

#include <string>

#include "data/RecordJson.h"

namespace pw {

RecordJson::Json RecordJson::ToJson(const LevelStatistic& statistic) {
    Json counts = Json::object();
    // JSON member names are text, so level 3 with 5 game-overs on board 2 becomes
    // {"level":3,"dieCounts":{"2":5}}.
    for (const auto& [board, count] : statistic.dieCounts) counts[std::to_string(board)] = count;
    Json out = Json::object();
    out["level"] = statistic.level;
    out["dieCounts"] = std::move(counts);
    return out;
}

// Assigns as it goes: when "dieCounts" fails, "level" may already have changed, so a caller that
// needs all or nothing must pass a copy.
void RecordJson::Read(const Json& value, LevelStatistic& statistic, std::string_view what) {
    JsonRules::Object(value, what);
    JsonRules::Member(value, "level", [&](const Json& v) { statistic.level = JsonRules::Int32(v, JsonRules::Path(what, "level")); });
    JsonRules::Member(value, "dieCounts", [&](const Json& v) {
        std::string path = JsonRules::Path(what, "dieCounts");
        JsonRules::Object(v, path);
        for (const auto& [key, count] : v.items()) {
            int board = JsonRules::Int32Key(key, path);
            // Entries are merged, so boards missing from the text keep the counts they had.
            statistic.dieCounts[board] = JsonRules::Int32(count, JsonRules::Path(path, key));
        }
    });
}

RecordJson::Json RecordJson::ParseRecord(const std::string& text, std::string_view record) {
    Json parsed = JsonRules::Parse(text, record);
    // The literal null (or any non-object) has nothing to fill the record with.
    JsonRules::Object(parsed, record);
    return parsed;
}

std::string ToJsonText(const LevelStatistic& statistic) { return JsonRules::Dump(RecordJson::ToJson(statistic)); }

bool ReadJsonText(const std::string& text, LevelStatistic& statistic, std::string* error) {
    // Starting from a copy of the current record lets absent members keep their values.
    LevelStatistic read = statistic;
    if (!RecordJson::Guard([&] { RecordJson::Read(RecordJson::ParseRecord(text, "LevelStatistic"), read, "LevelStatistic"); },
                           error)) {
        return false;
    }
    statistic = std::move(read);
    return true;
}

}  // namespace pw
