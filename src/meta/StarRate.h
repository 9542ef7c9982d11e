#pragma once
// One star of the rating selector: a button whose first child is its light.
// Unlit until the selector lights it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace pw {

class StarRate : public engine::Component {
public:
    // Its 1-based place in the selector (set by the selector).
    int StarID = 0;

    // The star's button and light, looked up when it is created.
    engine::Button* button() const { return _button.Get(); }
    bool isLit() const;

    // Shows the light.
    void SetActive();
    // Hides the light.
    void SetDisable();

    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _light;
};

}  // namespace pw
