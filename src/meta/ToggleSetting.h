#pragma once
// One switch of the settings popup: music, sound or vibration. The switch is on
// when its setting is off (it reads as "mute"); its child "Background" is
// opaque while the setting is on and clear while it is off. A change is saved in
// the settings record at once, which the audio player hears at once, and logged
// to analytics.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Toggle;
}

namespace pw {

enum class SettingEnum { MUSIC = 0, SOUND = 1, VIBRATION = 2 };

class ToggleSetting : public engine::Component {
public:
    // --- Set when the popup is built.
    SettingEnum SettingType = SettingEnum::MUSIC;

    // The switch from the settings record: on when the setting is off.
    void SetDefault();
    // The switch turned to `flag`: the setting becomes !flag, saved and logged.
    void SetOnOff(bool flag);

    // The setting this switch stands for, as the settings record holds it.
    bool SettingValue() const;
    engine::Toggle* toggle() const { return _toggle.Get(); }

    void Awake() override;
    void Start() override;

    static constexpr const char* BACKGROUND = "Background";

private:
    void ShowBackground(bool switchOn);
    engine::Ref<engine::Toggle> _toggle;
    bool _wired = false;
};

}  // namespace pw
