#pragma once
// The settings record: sound, music, rating done, and the aids the player may
// switch off: the building aids (undo and clear, keeping the build, hints,
// desktop keys) and the run insight (simulation speed, stress view, the loss's
// line, level select). Members added later have defaults (on), so a text saved
// before them still reads.
//
// Built like UserData: every setter stores and then calls OnValueChanged, which
// DataManager points at SaveSetting.
#include <functional>
#include <string>
#include <vector>

namespace pw {

class SettingData {
public:
    // Called after every assignment; never part of the saved text.
    std::function<void()> OnValueChanged;

    // The player has rated the game.
    bool HasRate() const { return _hasRate; }
    void SetHasRate(bool value) { Assign(_hasRate, value); }
    bool Sound() const { return _sound; }
    void SetSound(bool value) { Assign(_sound, value); }
    bool Music() const { return _music; }
    void SetMusic(bool value) { Assign(_music, value); }
    bool Notification() const { return _notification; }
    void SetNotification(bool value) { Assign(_notification, value); }
    bool Vibration() const { return _vibration; }
    void SetVibration(bool value) { Assign(_vibration, value); }
    // Undo, redo and clearing the board while building.
    bool UndoRedo() const { return _undoRedo; }
    void SetUndoRedo(bool value) { Assign(_undoRedo, value); }
    // Rebuild after a lost board puts the last build back.
    bool KeepBuild() const { return _keepBuild; }
    void SetKeepBuild(bool value) { Assign(_keepBuild, value); }
    // Hints from the reference solutions on boards lost a few times.
    bool Hints() const { return _hints; }
    void SetHints(bool value) { Assign(_hints, value); }
    // Keyboard shortcuts, wheel zoom and their help overlay on a desktop.
    bool DesktopKeys() const { return _desktopKeys; }
    void SetDesktopKeys(bool value) { Assign(_desktopKeys, value); }

    // --- Run insight: each aid can be switched off on its own.
    // Pause, slow motion and fast buttons while a board runs.
    bool SpeedControls() const { return _speedControls; }
    void SetSpeedControls(bool value) { Assign(_speedControls, value); }
    // Bars tinted by their load while a board runs, the first broken hinge marked.
    bool StressView() const { return _stressView; }
    void SetStressView(bool value) { Assign(_stressView, value); }
    // A lost board says in one line what happened.
    bool FailureLine() const { return _failureLine; }
    void SetFailureLine(bool value) { Assign(_failureLine, value); }
    // The lobby offers the levels already won for replay.
    bool LevelSelect() const { return _levelSelect; }
    void SetLevelSelect(bool value) { Assign(_levelSelect, value); }

private:
    void Assign(bool& field, bool value) {
        field = value;
        if (OnValueChanged) OnValueChanged();
    }
    friend std::string ToJsonText(const SettingData& data);
    friend bool ReadJsonText(const std::string& text, SettingData& data, std::string* error,
                             std::vector<std::string>* broken);

    bool _hasRate = false;
    bool _sound = true;
    bool _music = true;
    bool _notification = true;
    bool _vibration = false;
    bool _undoRedo = true;
    bool _keepBuild = true;
    bool _hints = true;
    bool _desktopKeys = true;
    bool _speedControls = true;
    bool _stressView = true;
    bool _failureLine = true;
    bool _levelSelect = true;
};

// The saved text (compact JSON, members in the record's order).
std::string ToJsonText(const SettingData& data);
// As for UserData: reads over `data`, false and unchanged when unreadable.
bool ReadJsonText(const std::string& text, SettingData& data, std::string* error = nullptr,
                  std::vector<std::string>* broken = nullptr);

}  // namespace pw
