#pragma once
// A value between minValue and maxValue set by pressing or dragging along it; the
// fill grows from the start to the value and the handle sits at the value.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return _value; }
    void SetValue(float value);  // clamped (and rounded for wholeNumbers); notifies on change
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    std::uint32_t handledPointerEvents() const override { return POINTER_DOWN | POINTER_UP | POINTER_DRAG; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void LateUpdate() override;
    void UpdateVisuals();

private:
    float Clean(float v) const;
    void FollowPointer(Vector2 screen);

    float _value = 0.0f;
};

}  // namespace engine
