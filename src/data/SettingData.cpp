/*
 * Converts the settings record to JSON text and back. Both functions are friends of the record and
 * use its private flags directly. Reading goes through a local array that runs parallel to a table
 * of member names, and the flags are assigned only once the text as a whole has been read.
 */
#include "data/SettingData.h"

#include <iterator>

#include "data/RecordJson.h"

namespace pw {

// These names are the saved format: after a rename, the value in an older text is no longer found
// and the flag stays at its default.
std::string ToJsonText(const SettingData& data) {
    JsonRules::Json out = JsonRules::Json::object();
    out["HasRate"] = data._hasRate;
    out["Sound"] = data._sound;
    out["Music"] = data._music;
    out["Notification"] = data._notification;
    out["Vibration"] = data._vibration;
    out["UndoRedo"] = data._undoRedo;
    out["KeepBuild"] = data._keepBuild;
    out["Hints"] = data._hints;
    out["DesktopKeys"] = data._desktopKeys;
    out["SpeedControls"] = data._speedControls;
    out["StressView"] = data._stressView;
    out["FailureLine"] = data._failureLine;
    out["LevelSelect"] = data._levelSelect;
    return JsonRules::Dump(out);
}

// For example, a text with only "Sound" set to false changes values[1]; the other twelve keep what
// the record held, and the result is true.
bool ReadJsonText(const std::string& text, SettingData& data, std::string* error, std::vector<std::string>* broken) {
    using J = JsonRules;
    // A member missing from an older text keeps the value it has (its default).
    bool values[] = {data._hasRate,       data._sound,      data._music,       data._notification, data._vibration,
                     data._undoRedo,      data._keepBuild,  data._hints,       data._desktopKeys,
                     data._speedControls, data._stressView, data._failureLine, data._levelSelect};
    // names[i] belongs to values[i], and the assignments at the end use the same positions. A new
    // flag needs its place in both tables, in those assignments and in ToJsonText. The loop's
    // count comes from this table, so `values` must not be shorter.
    static const char* const names[] = {"HasRate",       "Sound",      "Music",       "Notification", "Vibration",
                                        "UndoRedo",      "KeepBuild",  "Hints",       "DesktopKeys",
                                        "SpeedControls", "StressView", "FailureLine", "LevelSelect"};
    constexpr int count = static_cast<int>(std::size(names));
    std::vector<std::string> problems;
    bool ok = RecordJson::Guard(
        [&] {
            const char* what = "SettingData";
            auto json = RecordJson::ParseRecord(text, what);
            for (int i = 0; i < count; ++i) {
                RecordJson::Member(json, names[i], problems,
                                   [&](const J::Json& v) { values[i] = J::Bool(v, J::Path(what, names[i])); });
            }
        },
        error);
    if (!ok) return false;
    RecordJson::Report(problems, broken);
    // Assigned directly, not through the setters: each setter calls OnValueChanged, which would
    // ask for a save thirteen times while the settings are being loaded.
    data._hasRate = values[0];
    data._sound = values[1];
    data._music = values[2];
    data._notification = values[3];
    data._vibration = values[4];
    data._undoRedo = values[5];
    data._keepBuild = values[6];
    data._hints = values[7];
    data._desktopKeys = values[8];
    data._speedControls = values[9];
    data._stressView = values[10];
    data._failureLine = values[11];
    data._levelSelect = values[12];
    return true;
}

}  // namespace pw
