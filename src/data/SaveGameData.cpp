/*
 * Converts the saved game record to JSON text and back. Writing builds one object, member by
 * member, and dumps it. Reading fills a copy of the caller's record, each member on its own
 * through RecordJson::Member, which gathers what it could not read in one problem list; the copy
 * replaces the caller's record only at the end. The two functions share nothing but the member
 * names, so a name changed in one must change in the other.
 */
#include "data/SaveGameData.h"

#include "data/RecordJson.h"
#include "engine/core/Log.h"

namespace pw {

const std::vector<DecorCategory> SaveGameData::DEFAULT_DECOR_ORDER = {
    DecorCategory::Wall,  DecorCategory::Floor, DecorCategory::Carpet, DecorCategory::Curtain,
    DecorCategory::Light, DecorCategory::Sofa,  DecorCategory::Table};

// Every category gets an entry from the start, so "nothing chosen" is a present key with no id,
// and a new record writes a null for each category instead of leaving it out.
SaveGameData::SaveGameData() : unlockedSkins{"default_skin"}, levelStatistic(0) {
    for (DecorCategory c : DEFAULT_DECOR_ORDER) SelectedDecors[c] = std::nullopt;
}

namespace {

JsonRules::Json NullableJson(const std::optional<std::string>& text) {
    return text ? JsonRules::Json(*text) : JsonRules::Json(nullptr);
}

}  // namespace

std::string ToJsonText(const SaveGameData& data) {
    using Json = JsonRules::Json;
    // Starting from object() makes an empty selection come out as an empty object, which the
    // reader's check for an object accepts.
    Json decors = Json::object();
    for (const auto& [category, id] : data.SelectedDecors) decors[DecorCategoryName(category)] = NullableJson(id);
    Json out = Json::object();
    out["NumLevelCompleted"] = data.NumLevelCompleted;
    out["NumVideoAdView"] = data.NumVideoAdView;
    out["NumInterAdView"] = data.NumInterAdView;
    out["UserActiveSession"] = data.UserActiveSession;
    out["UserActiveDay"] = data.UserActiveDay;
    // Dates travel as ISO text; DateTime::ParseIso takes the same form back when the record is
    // read.
    out["LastActiveDateTime"] = data.LastActiveDateTime.ToIsoString();
    out["keysObtain"] = data.keysObtain;
    out["selectedSkin"] = data.selectedSkin;
    out["unlockedSkins"] = data.unlockedSkins;
    out["unlockedDecors"] = data.unlockedDecors;
    out["lastUnlockDecor"] = NullableJson(data.lastUnlockDecor);
    out["SelectedDecors"] = std::move(decors);
    out["currentStage"] = data.currentStage;
    out["levelStatistic"] = RecordJson::ToJson(data.levelStatistic);
    out["announcedPuzzleItems"] = data.announcedPuzzleItems;
    return JsonRules::Dump(out);
}

// Works in two stages: everything is read into `read`, then moved into `data` in one step. For
// example, a text holding only NumLevelCompleted 7 sets that counter to 7, leaves the other fields
// as the caller had them and returns true.
bool ReadJsonText(const std::string& text, SaveGameData& data, std::string* error, std::vector<std::string>* broken) {
    using J = JsonRules;
    // Copied from the caller's record, not built new, because a member missing from the text must
    // keep its present value.
    SaveGameData read = data;
    std::vector<std::string> problems;
    bool ok = RecordJson::Guard(
        [&] {
            const char* what = "SaveGameData";
            auto json = RecordJson::ParseRecord(text, what);
            auto path = [&](const char* name) { return J::Path(what, name); };
            // The field is assigned only after the conversion has returned, so one that throws
            // leaves the old number in place. The list helper below relies on the same order.
            auto integer = [&](const char* name, int& field) {
                RecordJson::Member(json, name, problems, [&](const J::Json& v) { field = J::Int32(v, path(name)); });
            };
            auto list = [&](const char* name, std::vector<std::string>& field) {
                RecordJson::Member(json, name, problems, [&](const J::Json& v) { field = J::StringList(v, path(name)); });
            };
            integer("NumLevelCompleted", read.NumLevelCompleted);
            integer("NumVideoAdView", read.NumVideoAdView);
            integer("NumInterAdView", read.NumInterAdView);
            integer("UserActiveSession", read.UserActiveSession);
            integer("UserActiveDay", read.UserActiveDay);
            RecordJson::Member(json, "LastActiveDateTime", problems, [&](const J::Json& v) {
                std::string text = J::String(v, path("LastActiveDateTime"));
                auto date = DateTime::ParseIso(text);
                // Thrown as the reader's own error type, so a malformed date is handled like any
                // other unreadable member and the rest of the record is still read.
                if (!date) throw J::ReadError(engine::Str(path("LastActiveDateTime"), " is not a date: \"", text, "\""));
                read.LastActiveDateTime = *date;
            });
            list("keysObtain", read.keysObtain);
            RecordJson::Member(json, "selectedSkin", problems, [&](const J::Json& v) { read.selectedSkin = J::String(v, path("selectedSkin")); });
            list("unlockedSkins", read.unlockedSkins);
            list("unlockedDecors", read.unlockedDecors);
            RecordJson::Member(json, "lastUnlockDecor", problems,
                      [&](const J::Json& v) { read.lastUnlockDecor = J::NullableString(v, path("lastUnlockDecor")); });
            RecordJson::Member(json, "SelectedDecors", problems, [&](const J::Json& v) {
                std::string where = path("SelectedDecors");
                // The loop below needs key and value pairs; the result is not used, the call is
                // here for its check.
                J::Object(v, where);
                // Each category stands on its own: an unknown or unreadable one is
                // listed and the others still count.
                for (const auto& [key, id] : v.items()) {
                    auto category = ParseDecorCategory(key);
                    if (!category) {
                        problems.push_back(engine::Str(where, " has the unknown category \"", key, "\""));
                        continue;
                    }
                    // Caught here, inside the loop, because an error that left it would skip the
                    // categories still to come. With a good Wall, an unknown "Roof" and an
                    // unreadable Floor, Wall is set, two problems are listed and Floor keeps its
                    // earlier choice.
                    try {
                        read.SelectedDecors[*category] = J::NullableString(id, J::Path(where, key));
                    } catch (const J::ReadError& e) {
                        problems.push_back(e.what());
                    }
                }
            });
            integer("currentStage", read.currentStage);
            RecordJson::Member(json, "levelStatistic", problems, [&](const J::Json& v) {
                // Read into a copy, so a failure halfway cannot leave the statistic half updated.
                // The copy starts from the current one because the entries read are set over those
                // already there.
                LevelStatistic statistic = read.levelStatistic;
                RecordJson::Read(v, statistic, path("levelStatistic"));
                read.levelStatistic = std::move(statistic);
            });
            list("announcedPuzzleItems", read.announcedPuzzleItems);
        },
        error);
    if (!ok) return false;
    // Reached only when the text as a whole was readable: `broken` tells of single members lost,
    // `error` of a text that gave nothing.
    RecordJson::Report(problems, broken);
    data = std::move(read);
    return true;
}

}  // namespace pw
