#pragma once
// The base of the controls: interactable or not (its own flag and the canvas
// groups above it), pressed and hovered states, and the look of each state as a
// colour over its target graphic.
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Selectable : public UIBehaviour {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // default: the graphic on the same object
    // A derived control calls the base hooks it overrides (Awake, OnDisable, LateUpdate).
    Color normalColor = Color::white();
    Color highlightedColor{0.95f, 0.95f, 0.95f, 1.0f};
    Color pressedColor{0.76f, 0.76f, 0.76f, 1.0f};
    Color disabledColor{0.75f, 0.75f, 0.75f, 0.55f};

    // Its own flag, enabled, and every canvas group above allowing interaction.
    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }
    bool isHovered() const;

    std::uint32_t handledPointerEvents() const override { return POINTER_DOWN | POINTER_UP; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    bool _pressed = false;

private:
    bool _targetResolved = false;
};

}  // namespace engine
