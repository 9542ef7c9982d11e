#pragma once
// A scroll view: its content moves inside the viewport when dragged, with inertia
// after release and an elastic (or clamped) stop at the ends; optional scroll bars
// show and set the position.
//
// normalizedPosition is 0..1 per axis: x 0 = left end shown, y 0 = bottom end
// shown. Content that fits the viewport counts as exactly filling it. Scroll bars
// get value = normalized position and size = visible share of the content.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public UIBehaviour {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;        // seconds to settle back
    bool inertia = true;
    float decelerationRate = 0.135f; // share of the speed left after one second
    Event<Vector2> onValueChanged;

    Ref<Scrollbar> horizontalScrollbar() const { return _hbar; }
    Ref<Scrollbar> verticalScrollbar() const { return _vbar; }
    void SetHorizontalScrollbar(Scrollbar* bar);
    void SetVerticalScrollbar(Scrollbar* bar);

    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    void StopMovement() { _velocity = {}; }
    bool dragging() const { return _dragging; }

    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }

    // Viewport and content rectangles in the viewport's local units.
    Rect viewBounds();
    Rect contentBounds();

    std::uint32_t handledPointerEvents() const override { return POINTER_DRAG; }
    void OnInitializePotentialDrag(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // Brings scroll bars and listeners up to date with the current position.
    void UpdateScrollbars();

private:
    RectTransform* View() const;
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 anchored);
    void SetNormalizedAxis(float value, int axis);
    void Listen(Scrollbar* bar, int axis);

    Rect _view;
    Rect _content;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _prevPosition;
    bool _hasPrev = false;
    Vector2 _lastNormalized{-1.0f, -1.0f};
    Ref<Scrollbar> _hbar, _vbar;
    std::size_t _hHandle = 0, _vHandle = 0;
    bool _updatingBars = false;
};

}  // namespace engine
