/*
 * Gives a category tab its picture and dims it through the alpha of a child image. FindIcon looks
 * that child up on demand, so Select and UnSelect also work on a tab that has not woken yet.
 */
#include "meta/DecorCategoryButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace pw {

void DecorCategoryButton::Awake() {
    engine::Component::Awake();
    FindIcon();
}

void DecorCategoryButton::FindIcon() {
    if (_icon) return;
    // The icon is the tab's own image's child, so the tab's face keeps its colour.
    for (engine::Image* image : gameObject().GetComponentsInChildren<engine::Image>(true)) {
        // The search can return the tab's own image too, so that one is passed over.
        if (&image->gameObject() != &gameObject()) {
            _icon = image;
            break;
        }
    }
}

void DecorCategoryButton::Start() {
    engine::Component::Start();
    FindIcon();
    // DecorManager assigns category after the tab is made, so Awake could be too early to read it.
    auto it = sprites.find(category);
    if (engine::Image* icon = _icon.Get(); icon && it != sprites.end()) icon->sprite = it->second;
}

void DecorCategoryButton::Select() { SetAlpha(1.0f); }
void DecorCategoryButton::UnSelect() { SetAlpha(UNSELECTED_ALPHA); }

void DecorCategoryButton::SetAlpha(float alpha) {
    FindIcon();
    if (engine::Image* icon = _icon.Get()) icon->color = icon->color.WithAlpha(alpha);
}

float DecorCategoryButton::iconAlpha() const {
    engine::Image* icon = _icon.Get();
    return icon ? icon->color.a : 0.0f;
}

}  // namespace pw
