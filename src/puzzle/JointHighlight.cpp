/*
 * Chooses the marker's sprite by piece id; Highlight, StopHighlight and Awake all go through
 * ShowSprite, where an empty path clears the picture.
 */
#include "puzzle/JointHighlight.h"

#include "engine/core/GameObject.h"

namespace pw {

void JointHighlight::Highlight(const std::string& id) {
    for (const auto& entry : highlightLists) {
        if (entry.id == id) {
            ShowSprite(entry.sprite);
            return;
        }
        ShowSprite({});
    }
    ShowSprite({});  // also for an empty list
}

void JointHighlight::StopHighlight() { ShowSprite({}); }

void JointHighlight::Awake() {
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    ShowSprite({});
}

void JointHighlight::ShowSprite(const std::string& sprite) {
    // Recorded even when there is no renderer, so sprite() still tells which entry matched.
    _sprite = sprite;
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get())
        renderer->sprite = sprite.empty() ? nullptr : engine::Sprite::Load(sprite);
}

}  // namespace pw
