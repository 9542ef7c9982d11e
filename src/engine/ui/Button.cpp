/*
 * Press and release go to Selectable first, then to listeners; the release is raised even if the
 * button stopped being interactable since the press.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (IsInteractable()) onClick.Raise();
}

void Button::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) onPointerDown.Raise(e);
}

void Button::OnPointerUp(const PointerEventData& e) {
    Selectable::OnPointerUp(e);
    onPointerUp.Raise(e);
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace engine
