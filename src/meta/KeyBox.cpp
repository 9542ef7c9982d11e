/*
 * Shows the user's key count as a row of icons and animates a newly taken key into its slot.
 * FlyKeyFrom starts two tweens on a temporary icon, and their shared callback grows the slot's
 * key, updates `numberKey` and schedules the fade out. During a flight `numberKey` stays behind
 * the saved count, which is what keeps the new key's slot empty until the landing. Methods that
 * animate a slot icon or the group first kill the tweens already on it, so the newest request
 * wins.
 */
#include "meta/KeyBox.h"

#include <algorithm>
#include <memory>

#include "data/DataManager.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/FadeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace pw {

void KeyBox::Awake() {
    engine::Component::Awake();
    _canvas = gameObject().GetComponent<engine::CanvasGroup>();
    Reset();
}

// Neither the icons' active state nor the box's alpha changes here; the new count becomes visible
// with the next Show.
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
        // With `numberKey` 2 the first two icons are active and the third is not. Scale is left
        // alone, so an icon shrunk by UseKey stays invisible until Reset or ShowKey restores it.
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
    // Must come before the clamp, whose range would be 1 to 0 for an empty list, which std::clamp
    // does not allow.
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
    // The icon stays active at scale 0 and `numberKey` is unchanged; visibleKeys stops counting it
    // once it is down to half size.
    engine::DOScale(icon->transform(), 0.0f, KEY_TIME);
}

void KeyBox::HideLater() {
    engine::Ref<KeyBox> self(this);
    Invoke([self] {
        if (KeyBox* box = self.Get()) box->Hide();
    }, LINGER);
}

void KeyBox::RunGetKeyAnimationFrom(engine::Vector3 from) { FlyKeyFrom(from, engine::Camera::main()); }

void KeyBox::FlyKeyFrom(engine::Vector3 from, engine::Camera* camera) {
    // Read once and captured by the landing, so a flight keeps its own slot even if another key
    // raises the count meanwhile.
    const int n = DataManager::Instance().UserData().Key();
    engine::GameObject* slot = GetKey(n);
    engine::GameObject* layer = flightLayer.Get();
    engine::GameObject* icon = camera && slot && layer && engine::Templates::Exists(keyPrefab)
                                   ? engine::Templates::Instantiate(keyPrefab, &layer->transform())
                                   : nullptr;
    if (!icon) {
        // Nowhere to fly from: the box shows the new key where it sits.
        Show();
        ShowKey(n);
        numberKey = n;
        HideLater();
        return;
    }
    const engine::Vector2 at = camera->WorldToScreenPoint(from.xy());
    icon->transform().SetPosition({at.x, at.y, 0.0f});
    const engine::Vector3 target = slot->transform().position();
    // Runs before `numberKey` is raised: for a third key it shows two icons, and the third appears
    // on landing.
    Show();
    ++_flying;
    engine::Ref<KeyBox> self(this);
    engine::Ref<engine::GameObject> flying(icon);
    // Both tweens take the same time; the second to finish lands the key.
    auto done = std::make_shared<int>(0);
    // Each tween holds its own copy of this callback, so the counter is shared through a pointer.
    // The first call makes it 1 and returns, the second makes it 2 and lands; a plain int would
    // stop at 1 in both copies.
    auto land = [self, flying, done, n] {
        if (++*done < 2) return;
        // The icon is not a child of the box, so it is destroyed before the check that the box
        // still exists.
        if (engine::GameObject* go = flying.Get()) engine::Destroy(go);
        KeyBox* box = self.Get();
        if (!box) return;
        --box->_flying;
        box->ShowKey(n);
        box->numberKey = n;
        box->HideLater();
    };
    engine::DOMove(icon->transform(), target, FLIGHT_TIME)->OnComplete(land);
    engine::DOScale(icon->transform(), FLIGHT_SCALE, FLIGHT_TIME)->SetEase(engine::Ease::InSine).OnComplete(land);
}

int KeyBox::visibleKeys() const {
    int shown = 0;
    for (const auto& key : keys) {
        const engine::GameObject* icon = key.Get();
        if (icon && icon->activeSelf() && icon->transform().localScale().x > 0.5f) ++shown;
    }
    return shown;
}

float KeyBox::alpha() const {
    const engine::CanvasGroup* group = _canvas.Get();
    return group ? group->alpha : 1.0f;
}

}  // namespace pw
