/*
 * Ties one UI toggle to one boolean of the settings record with the sense reversed: toggle on
 * means setting false. Start shows the stored value first and then subscribes to the toggle, so
 * from then on each change passes through SetOnOff, which redraws the background, writes the
 * record and logs an event. Awake must have found the toggle before that.
 */
#include "meta/ToggleSetting.h"

#include "common/ANALYTIC_EVENT.h"
#include "common/BaseController.h"
#include "common/IAnalyticController.h"
#include "common/IRootController.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace pw {

namespace {

const char* EventOf(SettingEnum type) {
    switch (type) {
    case SettingEnum::MUSIC: return ANALYTIC_EVENT::SETTING_MUSIC;
    case SettingEnum::SOUND: return ANALYTIC_EVENT::SETTING_SOUND;
    case SettingEnum::VIBRATION: return ANALYTIC_EVENT::SETTING_VIBRATE;
    }
    return ANALYTIC_EVENT::SETTING_MUSIC;
}

}  // namespace

void ToggleSetting::Awake() {
    engine::Component::Awake();
    _toggle = gameObject().GetComponent<engine::Toggle>();
}

void ToggleSetting::Start() {
    engine::Component::Start();
    SetDefault();
    engine::Toggle* t = _toggle.Get();
    // The flag keeps a repeated Start from adding a second listener, which would save and log each
    // change twice.
    if (!t || _wired) return;
    _wired = true;
    engine::Ref<ToggleSetting> self(this);
    t->onValueChanged.Add([self](bool on) {
        if (ToggleSetting* s = self.Get()) s->SetOnOff(on);
    });
}

bool ToggleSetting::SettingValue() const {
    const SettingData& settings = DataManager::Instance().SettingData();
    switch (SettingType) {
    case SettingEnum::MUSIC: return settings.Music();
    case SettingEnum::SOUND: return settings.Sound();
    case SettingEnum::VIBRATION: return settings.Vibration();
    }
    return false;
}

void ToggleSetting::SetDefault() {
    // A stored true gives a switch that is off and an opaque background. Setting the toggle
    // without notifying keeps this from reaching SetOnOff, which would save and log a change
    // nobody made.
    const bool on = !SettingValue();
    if (engine::Toggle* t = _toggle.Get()) t->SetIsOnWithoutNotify(on);
    ShowBackground(on);
}

void ToggleSetting::SetOnOff(bool flag) {
    ShowBackground(flag);
    // Each assignment saves the settings record, and the audio player hears it.
    SettingData& settings = DataManager::Instance().SettingData();
    const bool value = !flag;
    switch (SettingType) {
    case SettingEnum::MUSIC: settings.SetMusic(value); break;
    case SettingEnum::SOUND: settings.SetSound(value); break;
    case SettingEnum::VIBRATION: settings.SetVibration(value); break;
    }
    IRootController* root = BaseController::MainController();
    if (IAnalyticController* analytics = root ? root->Analytics() : nullptr)
        analytics->LogEvent(EventOf(SettingType), "value", value ? 1 : 0);
}

void ToggleSetting::ShowBackground(bool switchOn) {
    // Looks only at direct children and stops at the first one with the name. A switch turned on
    // gives alpha 0, so the background disappears while the setting is off.
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::GameObject& child = transform().GetChild(i)->gameObject();
        if (child.name() != BACKGROUND) continue;
        const float alpha = switchOn ? 0.0f : 1.0f;
        if (auto* image = child.GetComponent<engine::Image>()) image->color = engine::Color(1.0f, 1.0f, 1.0f, alpha);
        // What the background carries (its knob, its label) fades with it.
        if (auto* group = child.GetComponent<engine::CanvasGroup>()) group->alpha = alpha;
        return;
    }
}

}  // namespace pw
