#pragma once
// The settings record: sound, music, rating done.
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
};

// The saved text (compact JSON, members in the record's order).
std::string ToJsonText(const SettingData& data);
// As for UserData: reads over `data`, false and unchanged when unreadable.
bool ReadJsonText(const std::string& text, SettingData& data, std::string* error = nullptr,
                  std::vector<std::string>* broken = nullptr);

}  // namespace pw
