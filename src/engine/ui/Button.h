#pragma once
// A pressable control: onClick when a press is released over it while it is
// interactable; onPointerDown / onPointerUp for controls that act on the press.
#include "engine/core/Event.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<> onClick;
    Event<const PointerEventData&> onPointerDown;
    Event<const PointerEventData&> onPointerUp;

    // Clicks the button from code (nothing when it is not interactable).
    void Press();

    std::uint32_t handledPointerEvents() const override { return POINTER_DOWN | POINTER_UP | POINTER_CLICK; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
