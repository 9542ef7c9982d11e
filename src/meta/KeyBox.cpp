#include "meta/KeyBox.h"

#include <algorithm>

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/FadeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace pw {

void KeyBox::Awake() {
    engine::Component::Awake();
    _canvas = gameObject().GetComponent<engine::CanvasGroup>();
    Reset();
}

void KeyBox::Reset() {
    numberKey = DataManager::Instance().UserData().Key();
    for (const auto& key : keys) {
        if (engine::GameObject* icon = key.Get()) {
            engine::Tweens::KillTweensOf(icon);
            icon->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
}

void KeyBox::Show() {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (engine::GameObject* icon = keys[i].Get()) icon->SetActive(static_cast<int>(i) < numberKey);
    }
    if (engine::CanvasGroup* group = _canvas.Get()) {
        engine::Tweens::KillTweensOf(group);
        engine::DOFade(*group, 1.0f, FADE_TIME);
    }
}

void KeyBox::Hide() {
    if (engine::CanvasGroup* group = _canvas.Get()) {
        engine::Tweens::KillTweensOf(group);
        engine::DOFade(*group, 0.0f, FADE_TIME);
    }
}

engine::GameObject* KeyBox::GetKey(int index) const {
    if (keys.empty()) return nullptr;
    const int slot = std::clamp(index, 1, static_cast<int>(keys.size())) - 1;
    return keys[static_cast<std::size_t>(slot)].Get();
}

void KeyBox::ShowKey(int index) {
    engine::GameObject* icon = GetKey(index);
    if (!icon) return;
    icon->SetActive(true);
    engine::Tweens::KillTweensOf(icon);
    icon->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    engine::DOScale(icon->transform(), 1.0f, KEY_TIME);
}

void KeyBox::UseKey(int index) {
    engine::GameObject* icon = GetKey(index);
    if (!icon) return;
    engine::Tweens::KillTweensOf(icon);
    engine::DOScale(icon->transform(), 0.0f, KEY_TIME);
}

float KeyBox::alpha() const {
    const engine::CanvasGroup* group = _canvas.Get();
    return group ? group->alpha : 1.0f;
}

}  // namespace pw
