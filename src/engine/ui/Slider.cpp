/*
 * Holds a value between two limits and mirrors it in the anchors of a fill and a handle. Presses
 * and drags both go through FollowPointer, which turns the screen point into a 0..1 share and
 * passes it to SetNormalizedValue and so to SetValue, where it is cleaned, shown and announced.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clean(float v) const {
    // The limits may be given in either order, but std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float v) {
    v = Clean(v);
    // Compared after cleaning, so dragging within the same whole number, or past an end, raises no
    // event.
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    onValueChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(float v) {
    _value = Clean(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Also works for a descending range: with minValue 10 and maxValue 0, a value of 2.5 gives
    // -7.5 / -10 = 0.75.
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float t = normalizedValue();
    if (RectTransform* f = fillRect.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        float& lo = vertical ? min.y : min.x;
        float& hi = vertical ? max.y : max.x;
        if (reversed) {
            // A reversed fill keeps its far end and moves the near one: at t = 0.25 it covers 0.75
            // to 1, and the handle below sits at 0.75.
            lo = 1.0f - t;
        } else {
            hi = t;
        }
        if (f->anchorMin() != min || f->anchorMax() != max) f->SetAnchors(min, max);
    }
    if (RectTransform* h = handleRect.Get()) {
        float at = reversed ? 1.0f - t : t;
        Vector2 min = vertical ? Vector2{0.0f, at} : Vector2{at, 0.0f};
        Vector2 max = vertical ? Vector2{1.0f, at} : Vector2{at, 1.0f};
        if (h->anchorMin() != min || h->anchorMax() != max) h->SetAnchors(min, max);
    }
}

void Slider::FollowPointer(Vector2 screen) {
    // Measures in the handle's parent because the handle's anchors are fractions of that
    // rectangle, which puts the handle under the pointer. The fill's parent, then the slider's own
    // rectangle, serve when there is no handle.
    RectTransform* area = handleRect ? handleRect->parentRectTransform()
                          : fillRect ? fillRect->parentRectTransform()
                                     : gameObject().GetComponent<RectTransform>();
    if (!area) return;
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    Rect r = area->rect();
    Vector2 local = area->ScreenToLocal(screen);
    float length = vertical ? r.height : r.width;
    if (length <= 0.0f) return;
    float t = ((vertical ? local.y - r.y : local.x - r.x)) / length;
    SetNormalizedValue(reversed ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) FollowPointer(e.position);
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // Direction, limits and rectangles are public fields that can change without a setter, so the
    // visuals are refreshed here too.
    UpdateVisuals();
}

}  // namespace engine
