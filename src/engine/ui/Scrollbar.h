#pragma once
// A scroll position control: value 0..1 along its direction and a handle whose
// length is `size` (the visible share of the content). Dragging the handle moves
// the value; pressing beside it pages by one size.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> handleRect;  // a child of the sliding area (the handle's parent)
    int numberOfSteps = 0;          // 0: continuous
    Event<float> onValueChanged;

    float value() const { return _value; }
    // Clamped to 0..1 (and to the steps); raises onValueChanged when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float size() const { return _size; }
    void SetSize(float size);  // clamped to 0..1

    bool vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    std::uint32_t handledPointerEvents() const override { return POINTER_DOWN | POINTER_UP | POINTER_DRAG; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void LateUpdate() override;

    // Places the handle for the current value and size.
    void UpdateHandle();

private:
    float Clean(float v) const;
    float PointerValue(Vector2 screen) const;

    float _value = 0.0f;
    float _size = 0.2f;
    bool _dragging = false;
    float _grabOffset = 0.0f;
};

}  // namespace engine
