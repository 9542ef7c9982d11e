#include "data/SaveGameData.h"

#include "data/RecordJson.h"
#include "engine/core/Log.h"

namespace pw {

const std::vector<DecorCategory> SaveGameData::DEFAULT_DECOR_ORDER = {
    DecorCategory::Wall,  DecorCategory::Floor, DecorCategory::Carpet, DecorCategory::Curtain,
    DecorCategory::Light, DecorCategory::Sofa,  DecorCategory::Table};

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
    Json decors = Json::object();
    for (const auto& [category, id] : data.SelectedDecors) decors[DecorCategoryName(category)] = NullableJson(id);
    Json out = Json::object();
    out["NumLevelCompleted"] = data.NumLevelCompleted;
    out["NumVideoAdView"] = data.NumVideoAdView;
    out["NumInterAdView"] = data.NumInterAdView;
    out["UserActiveSession"] = data.UserActiveSession;
    out["UserActiveDay"] = data.UserActiveDay;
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

bool ReadJsonText(const std::string& text, SaveGameData& data, std::string* error) {
    using J = JsonRules;
    SaveGameData read = data;
    bool ok = RecordJson::Guard(
        [&] {
            const char* what = "SaveGameData";
            auto json = RecordJson::ParseRecord(text, what);
            auto path = [&](const char* name) { return J::Path(what, name); };
            auto integer = [&](const char* name, int& field) {
                J::Member(json, name, [&](const J::Json& v) { field = J::Int32(v, path(name)); });
            };
            auto list = [&](const char* name, std::vector<std::string>& field) {
                J::Member(json, name, [&](const J::Json& v) { field = J::StringList(v, path(name)); });
            };
            integer("NumLevelCompleted", read.NumLevelCompleted);
            integer("NumVideoAdView", read.NumVideoAdView);
            integer("NumInterAdView", read.NumInterAdView);
            integer("UserActiveSession", read.UserActiveSession);
            integer("UserActiveDay", read.UserActiveDay);
            J::Member(json, "LastActiveDateTime", [&](const J::Json& v) {
                std::string text = J::String(v, path("LastActiveDateTime"));
                auto date = DateTime::ParseIso(text);
                if (!date) throw J::ReadError(engine::Str(path("LastActiveDateTime"), " is not a date: \"", text, "\""));
                read.LastActiveDateTime = *date;
            });
            list("keysObtain", read.keysObtain);
            J::Member(json, "selectedSkin", [&](const J::Json& v) { read.selectedSkin = J::String(v, path("selectedSkin")); });
            list("unlockedSkins", read.unlockedSkins);
            list("unlockedDecors", read.unlockedDecors);
            J::Member(json, "lastUnlockDecor",
                      [&](const J::Json& v) { read.lastUnlockDecor = J::NullableString(v, path("lastUnlockDecor")); });
            J::Member(json, "SelectedDecors", [&](const J::Json& v) {
                std::string where = path("SelectedDecors");
                J::Object(v, where);
                for (const auto& [key, id] : v.items()) {
                    auto category = ParseDecorCategory(key);
                    if (!category) throw J::ReadError(engine::Str(where, " has the unknown category \"", key, "\""));
                    read.SelectedDecors[*category] = J::NullableString(id, J::Path(where, key));
                }
            });
            integer("currentStage", read.currentStage);
            J::Member(json, "levelStatistic",
                      [&](const J::Json& v) { RecordJson::Read(v, read.levelStatistic, path("levelStatistic")); });
            list("announcedPuzzleItems", read.announcedPuzzleItems);
        },
        error);
    if (!ok) return false;
    data = std::move(read);
    return true;
}

}  // namespace pw
