/*
 * Tracks the pressed state from pointer events and, in LateUpdate, turns the current state into a
 * tint on the target graphic. Nothing is pushed when a state changes: the tint is worked out
 * afresh each time, so derived controls must keep calling the base LateUpdate.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    EventSystem::Get();  // controls need someone to route touches to them
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasSystem::StateOf(gameObject(), false).interactable;
}

bool Selectable::isHovered() const {
    EventSystem* es = EventSystem::Find();
    GameObject* hovered = es ? es->hovered() : nullptr;
    // Walks up from the hovered object, so pointing at a child such as a handle also highlights
    // the control.
    return hovered && hovered->transform().IsChildOf(transform());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) _pressed = true;
}

void Selectable::OnPointerUp(const PointerEventData&) { _pressed = false; }

void Selectable::OnDisable() {
    // A release may not arrive while disabled, and a leftover flag would show the control as
    // pressed once enabled again.
    _pressed = false;
    if (Graphic* g = targetGraphic.Get()) g->SetTintMultiplier(Color::white());
}

void Selectable::LateUpdate() {
    if (!_targetResolved) {
        // A graphic added after the control still becomes its target.
        _targetResolved = true;
        if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    }
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    Color c = normalColor;
    // The order sets the priority: disabled hides pressed, and pressed hides hovered.
    if (!IsInteractable()) {
        c = disabledColor;
    } else if (_pressed) {
        c = pressedColor;
    } else if (isHovered()) {
        c = highlightedColor;
    }
    g->SetTintMultiplier(c);
}

}  // namespace engine
