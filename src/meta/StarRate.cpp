/*
 * Switches one star's light by activating or deactivating the game object of its first child,
 * looked up once in Awake; with no child, or no Image on it, the switches do nothing and isLit
 * stays false.
 */
#include "meta/StarRate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace pw {

void StarRate::Awake() {
    engine::Component::Awake();
    _button = gameObject().GetComponent<engine::Button>();
    if (transform().childCount() > 0) _light = transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
}

void StarRate::Start() {
    engine::Component::Start();
    // A light switched on before Start runs is put out again here.
    SetDisable();
}

bool StarRate::isLit() const {
    engine::Image* light = _light.Get();
    return light && light->gameObject().activeSelf();
}

void StarRate::SetActive() {
    if (engine::Image* light = _light.Get()) light->gameObject().SetActive(true);
}

void StarRate::SetDisable() {
    if (engine::Image* light = _light.Get()) light->gameObject().SetActive(false);
}

}  // namespace pw
