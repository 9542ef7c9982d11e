#pragma once
// The settings panel: switches for music, sound and vibration (each saved at
// once and heard at once), a button to rate the game in its store, and the close
// button. The cross-promotion strip has no content in this game, so it stays
// hidden and nothing about it is logged.
#include "engine/core/Object.h"
#include "meta/PopupBase.h"

namespace engine {
class GameObject;
}

namespace pw {

class ToggleSetting;

class PopupSetting : public PopupBase {
public:
    // --- Set when the popup is built.
    engine::Ref<engine::Button> BtnRate;
    engine::Ref<engine::GameObject> CrossScrollAd;  // may be absent
    engine::Ref<ToggleSetting> ToggleMusic;
    engine::Ref<ToggleSetting> ToggleSound;
    engine::Ref<ToggleSetting> ToggleVibration;

    // The base show, the switches read again from the settings record.
    void Show() override;
    // The rate button: the game's store page.
    void OnRate();

    void Start() override;

private:
    bool _wired = false;
};

}  // namespace pw
