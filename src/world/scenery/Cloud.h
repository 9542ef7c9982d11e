#pragma once
// One cloud of the sky: drifts along its own negative x axis at a steady speed
// and is destroyed once it has passed its end x.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace pw {

class Cloud : public engine::Component {
public:
    // Starts the drift: `speed` world units per second, destroyed at world x <= endPosX.
    void StartFloating(float speed, float endPosX);
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);

    // Its look; when unset, the sprite renderer on this object.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    float speed() const { return _speed; }
    float endPosX() const { return _endPosX; }

    void Awake() override;
    void Update() override;

private:
    float _speed = 1.0f;
    float _endPosX = -1e9f;  // a cloud never told where to end drifts on
};

}  // namespace pw
