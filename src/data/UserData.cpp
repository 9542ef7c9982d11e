/*
 * Writes the user record as JSON text and reads it back, using the private fields directly so that
 * no setter runs. The two functions must name the same members: a field added to one has to be
 * added to the other, or it is lost between saves. Reading fills a copy and replaces the caller's
 * record only after the text as a whole was accepted.
 */
#include "data/UserData.h"

#include "data/RecordJson.h"

namespace pw {

std::string ToJsonText(const UserData& data) {
    JsonRules::Json out = JsonRules::Json::object();
    out["CurrentLevel"] = data._currentLevel;
    out["Gem"] = data._gem;
    out["Key"] = data._key;
    out["IsFirstOpen"] = data._isFirstOpen;
    out["IsFirstTimePlaying"] = data._isFirstTimePlaying;
    out["IsShowIntro"] = data._isShowIntro;
    out["IsAcceptGDPR"] = data._isAcceptGDPR;
    out["IsReceiveFreeSkin"] = data._isReceiveFreeSkin;
    return JsonRules::Dump(out);
}

bool ReadJsonText(const std::string& text, UserData& data, std::string* error, std::vector<std::string>* broken) {
    using J = JsonRules;
    UserData read = data;
    read.OnValueChanged = nullptr;  // filling a record from its text is not a change
    std::vector<std::string> problems;
    bool ok = RecordJson::Guard(
        [&] {
            const char* what = "UserData";
            auto json = RecordJson::ParseRecord(text, what);
            auto integer = [&](const char* name, int& field) {
                RecordJson::Member(json, name, problems, [&](const J::Json& v) { field = J::Int32(v, J::Path(what, name)); });
            };
            auto boolean = [&](const char* name, bool& field) {
                RecordJson::Member(json, name, problems, [&](const J::Json& v) { field = J::Bool(v, J::Path(what, name)); });
            };
            integer("CurrentLevel", read._currentLevel);
            integer("Gem", read._gem);
            integer("Key", read._key);
            boolean("IsFirstOpen", read._isFirstOpen);
            boolean("IsFirstTimePlaying", read._isFirstTimePlaying);
            boolean("IsShowIntro", read._isShowIntro);
            boolean("IsAcceptGDPR", read._isAcceptGDPR);
            boolean("IsReceiveFreeSkin", read._isReceiveFreeSkin);
        },
        error);
    if (!ok) return false;
    RecordJson::Report(problems, broken);
    // The copy's callback was cleared above, so the caller's own is moved back first; the
    // assignment below would otherwise replace it with an empty one.
    read.OnValueChanged = std::move(data.OnValueChanged);
    data = std::move(read);
    return true;
}

}  // namespace pw
