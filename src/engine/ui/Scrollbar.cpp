/*
 * Keeps a value and a handle size within 0..1, shows them through the handle's anchors, and turns
 * presses and drags back into a value. Pointer input goes through SetValue, which cleans the
 * value, moves the handle and only then notifies. PointerValue undoes the arithmetic of
 * UpdateHandle, so a change to the travel formula in one must be matched in the other. OnBeginDrag
 * decides whether a drag counts, and OnDrag relies on that decision.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Scrollbar::Clean(float v) const {
    v = std::clamp(v, 0.0f, 1.0f);
    // With 5 steps the value snaps to multiples of 0.25: 0.3 scales to 1.2, rounds to 1 and comes
    // back as 0.25. A count of 1 would divide by zero, so it stays continuous.
    if (numberOfSteps > 1) v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    return v;
}

void Scrollbar::SetValue(float v) {
    v = Clean(v);
    if (v == _value) return;
    _value = v;
    UpdateHandle();
    onValueChanged.Raise(_value);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    _value = Clean(v);
    UpdateHandle();
}

void Scrollbar::SetSize(float s) {
    _size = std::clamp(s, 0.0f, 1.0f);
    UpdateHandle();
}

void Scrollbar::UpdateHandle() {
    RectTransform* h = handleRect.Get();
    if (!h) return;
    int axis = vertical() ? 1 : 0;
    float v = reversed() ? 1.0f - _value : _value;
    // The handle slides over what its own length leaves free: value 0.5 with size 0.2 spans 0.4 to
    // 0.6, and value 1 ends exactly at 1.
    float lo = v * (1.0f - _size);
    Vector2 min = h->anchorMin(), max = h->anchorMax();
    if (axis == 0) {
        min = {lo, 0.0f};
        max = {lo + _size, 1.0f};
    } else {
        min = {0.0f, lo};
        max = {1.0f, lo + _size};
    }
    if (min != h->anchorMin() || max != h->anchorMax()) h->SetAnchors(min, max);
}

// The value that puts the handle's centre under the pointer, less the grab offset.
float Scrollbar::PointerValue(Vector2 screen) const {
    RectTransform* h = handleRect.Get();
    RectTransform* track = h ? h->parentRectTransform() : gameObject().GetComponent<RectTransform>();
    if (!track) return _value;
    Rect r = track->rect();
    Vector2 local = track->ScreenToLocal(screen);
    float length = vertical() ? r.height : r.width;
    float pos = vertical() ? local.y - r.y : local.x - r.x;
    float travel = length * (1.0f - _size);
    if (travel <= 0.0f) return _value;
    // On a track 200 long with size 0.2 the travel is 160, so a pointer at 100 with no grab offset
    // gives (100 - 20) / 160 = 0.5. The result may leave 0..1; SetValue clamps it.
    float t = (pos - _grabOffset - length * _size * 0.5f) / travel;
    return reversed() ? 1.0f - t : t;
}

void Scrollbar::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    RectTransform* h = handleRect.Get();
    if (h && h->ContainsScreenPoint(e.position)) return;  // a press on the handle starts a drag
    float target = PointerValue(e.position);
    // Pages towards the press without passing it: from 0.5 with size 0.2, a target of 0.9 stops at
    // 0.7 and one of 0.6 is reached. The minimum keeps a tiny handle moving.
    float step = std::max(_size, 0.05f);
    SetValue(target > _value ? std::min(target, _value + step) : std::max(target, _value - step));
}

void Scrollbar::OnBeginDrag(const PointerEventData& e) {
    RectTransform* h = handleRect.Get();
    // Tests where the press began, since the pointer may have left the handle by the time the drag
    // starts.
    _dragging = IsInteractable() && h && h->ContainsScreenPoint(e.pressPosition);
    if (!_dragging) return;
    // Keep the spot of the handle that was grabbed under the finger.
    RectTransform* track = h->parentRectTransform();
    if (!track) return;
    Rect hr = h->rect();
    Vector2 grabbed = h->ScreenToLocal(e.pressPosition);
    _grabOffset = vertical() ? grabbed.y - hr.center().y : grabbed.x - hr.center().x;
}

void Scrollbar::OnDrag(const PointerEventData& e) {
    if (_dragging && IsInteractable()) SetValue(PointerValue(e.position));
}

void Scrollbar::OnEndDrag(const PointerEventData&) { _dragging = false; }

void Scrollbar::LateUpdate() {
    Selectable::LateUpdate();
    UpdateHandle();
}

}  // namespace engine
