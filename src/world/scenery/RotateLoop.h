#pragma once
// An interface element that spins for as long as it is shown (a glow behind a
// reward, a loading ring).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace pw {

class RotateLoop : public engine::Component {
public:
    // Degrees per second about z; negative turns clockwise.
    float rotateSpeed = -200.0f;
    // The element turned; taken from this object on the first frame when unset.
    engine::Ref<engine::RectTransform> rectComponent;

    void Start() override;
    void Update() override;
};

}  // namespace pw
