/*
 * Switches a row of key icons on and off and tweens their scale. Reset copies the saved key count
 * into numberKey, and Show reads only that copy, so a changed save shows up after another Reset.
 * ShowKey and UseKey work on one icon and leave numberKey as it is.
 */
#include "meta/ChestKeyBox.h"

#include <algorithm>

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/FadeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace pw {

void ChestKeyBox::Awake() {
    BaseController::Awake();
    _canvas = gameObject().GetComponent<engine::CanvasGroup>();
    Reset();
}

void ChestKeyBox::Reset() {
    numberKey = DataManager::Instance().UserData().Key();
    for (const auto& ref : keys) {
        if (engine::GameObject* key = ref.Get()) {
            // Ends a running scale tween first; it would otherwise go on writing over the full
            // size set below.
            engine::Tweens::KillTweensOf(key);
            key->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
}

void ChestKeyBox::Show() {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // With numberKey 2, slots 0 and 1 are switched on and slot 2 off.
        if (engine::GameObject* key = keys[i].Get()) key->SetActive(static_cast<int>(i) < numberKey);
    }
    if (engine::CanvasGroup* group = _canvas.Get()) engine::DOFade(*group, 1.0f, FADE_TIME);
}

void ChestKeyBox::Hide() {
    if (engine::CanvasGroup* group = _canvas.Get()) engine::DOFade(*group, 0.0f, FADE_TIME);
}

engine::GameObject* ChestKeyBox::GetKey(int index) const {
    if (keys.empty()) return nullptr;
    // With three icons, index 0 or 1 gives slot 0 and index 7 gives slot 2. The empty check above
    // keeps the upper bound from falling below 1.
    const int slot = std::clamp(index, 1, static_cast<int>(keys.size())) - 1;
    return keys[static_cast<std::size_t>(slot)].Get();
}

void ChestKeyBox::ShowKey(int index) {
    engine::GameObject* key = GetKey(index);
    if (!key) return;
    key->SetActive(true);
    engine::Tweens::KillTweensOf(key);
    key->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    engine::DOScale(key->transform(), 1.0f, KEY_TIME);
}

void ChestKeyBox::UseKey(int index) {
    engine::GameObject* key = GetKey(index);
    if (!key) return;
    engine::Tweens::KillTweensOf(key);
    // The icon stays active at scale 0, which is why visibleKeys tests the scale as well.
    engine::DOScale(key->transform(), 0.0f, KEY_TIME);
}

int ChestKeyBox::visibleKeys() const {
    int shown = 0;
    for (const auto& ref : keys) {
        engine::GameObject* key = ref.Get();
        if (key && key->activeSelf() && key->transform().localScale().x > 0.5f) ++shown;
    }
    return shown;
}

}  // namespace pw
