#pragma once
// A piece of scenery that picks one of its looks at random on its first frame,
// so repeated props (trees, rocks, houses) do not all look alike.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace pw {

class SpriteSwitch : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Sprite>> randomLists;

    void Start() override;

private:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

}  // namespace pw
