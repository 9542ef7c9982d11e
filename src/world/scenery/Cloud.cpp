#include "world/scenery/Cloud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace pw {

void Cloud::Awake() {
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
}

void Cloud::StartFloating(float speed, float endPosX) {
    _speed = speed;
    _endPosX = endPosX;
}

void Cloud::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* art = spriteRenderer.Get()) art->sprite = std::move(sprite);
}

void Cloud::Update() {
    engine::Transform& t = transform();
    engine::Vector2 step = t.right() * (-_speed * engine::Time::deltaTime());
    const engine::Vector3 p = t.position();
    const engine::Vector3 next{p.x + step.x, p.y + step.y, p.z};
    t.SetPosition(next);
    // Judged on the place it was sent to: reading the position back would work the
    // world transform out a second time this frame.
    if (next.x <= _endPosX) engine::Destroy(&gameObject());
}

}  // namespace pw
