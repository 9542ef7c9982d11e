/*
 * Flips a flag on a click and notifies listeners, while LateUpdate copies the flag to the graphic,
 * so a silent change shows up there too.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    _isOn = on;
    onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) { _isOn = on; }

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    if (Graphic* g = graphic.Get()) {
        if (g->enabled() != _isOn) g->SetEnabled(_isOn);
    }
}

}  // namespace engine
