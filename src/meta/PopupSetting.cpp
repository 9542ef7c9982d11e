/*
 * Drives the settings panel: Start wires the rate button once, and each Show makes the switches
 * take their saved state again, passing over one that was not built.
 */
#include "meta/PopupSetting.h"

#include "common/IRootController.h"
#include "engine/core/GameObject.h"
#include "meta/ToggleSetting.h"

namespace pw {

void PopupSetting::Start() {
    PopupBase::Start();
    if (engine::GameObject* strip = CrossScrollAd.Get()) strip->SetActive(false);
    // A repeated Start hides the strip again but registers no second press handler.
    if (_wired) return;
    _wired = true;
    OnClick(BtnRate, *this, &PopupSetting::OnRate);
}

void PopupSetting::Show() {
    PopupBase::Show();
    // A setting may have changed elsewhere since the last show.
    for (const engine::Ref<ToggleSetting>* toggle : {&ToggleMusic, &ToggleSound, &ToggleVibration}) {
        if (ToggleSetting* t = toggle->Get()) t->SetDefault();
    }
}

void PopupSetting::OnRate() {
    if (IRootController* root = Root()) root->OpenAppInStore();
}

}  // namespace pw
