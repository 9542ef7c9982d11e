#pragma once
// An on/off control: a click flips isOn and raises onValueChanged; its graphic
// (a check mark) shows while it is on.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    std::uint32_t handledPointerEvents() const override { return POINTER_DOWN | POINTER_UP | POINTER_CLICK; }
    void OnPointerClick(const PointerEventData& e) override;
    void LateUpdate() override;

private:
    bool _isOn = true;
};

}  // namespace engine
