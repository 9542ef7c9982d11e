/*
 * Scrolls a content element behind a view by dragging, inertia, spring-back and scrollbars.
 * UpdateBounds measures both rectangles in the view's local space, and CalculateOffset and the
 * normalized positions work from those stored results, so they must be refreshed after the content
 * moves. Drag handlers place the content directly; LateUpdate moves it when no drag is running,
 * samples the drag speed for later inertia, and finally updates the bars and raises the change
 * event.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {
namespace {

// Turns an overshoot into a smaller visible one that keeps its sign and approaches viewSize but
// never passes it. An overshoot of 100 in a view of 500 gives (1 - 1 / 1.11) * 500, about 49.5.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// Without a viewport, the element's own rectangle serves as the view.
RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

void ScrollRect::Listen(Scrollbar* bar, int axis) {
    if (!bar) return;
    // The listener captures this, so its handle is kept for removal when the bar is replaced or
    // this component is destroyed. The flag keeps values written by UpdateScrollbars from
    // scrolling the content in return.
    auto handle = bar->onValueChanged.Add([this, axis](float v) {
        if (!_updatingBars) SetNormalizedAxis(v, axis);
    });
    (axis == 0 ? _hHandle : _vHandle) = handle;
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    if (Scrollbar* old = _hbar.Get()) old->onValueChanged.Remove(_hHandle);
    _hbar = bar;
    Listen(bar, 0);
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    if (Scrollbar* old = _vbar.Get()) old->onValueChanged.Remove(_vHandle);
    _vbar = bar;
    Listen(bar, 1);
}

// The stored position may be stale after a pause, so the next frame must not derive a speed from
// it.
void ScrollRect::OnEnable() { _hasPrev = false; }

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
}

void ScrollRect::OnDestroy() {
    if (Scrollbar* h = _hbar.Get()) h->onValueChanged.Remove(_hHandle);
    if (Scrollbar* v = _vbar.Get()) v->onValueChanged.Remove(_vHandle);
}

Rect ScrollRect::viewBounds() {
    UpdateBounds();
    return _view;
}

Rect ScrollRect::contentBounds() {
    UpdateBounds();
    return _content;
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    _view = view ? view->rect() : Rect{};
    if (!view || !c) {
        // With content equal to the view, nothing is hidden and no offset arises.
        _content = _view;
        return;
    }
    Vector2 corners[4];
    // Corners go through screen pixels into the view's space, so the result is the box around the
    // content even if it is rotated or scaled.
    c->GetWorldCorners(corners);
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vector2 p : corners) {
        Vector2 l = view->ScreenToLocal(p);
        lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
        hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
    }
    // Content smaller than the view counts as filling it, grown around its pivot.
    Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float size = At(hi, axis) - At(lo, axis);
        float viewSize = axis == 0 ? _view.width : _view.height;
        if (size < viewSize) {
            // Content 300 high in a view of 500 with its pivot at the top (1) gets all 200 added
            // below; with pivot 0.5, 100 goes on each side.
            float diff = viewSize - size;
            At(lo, axis) -= diff * At(pivot, axis);
            At(hi, axis) += diff * (1.0f - At(pivot, axis));
        }
    }
    _content = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Returns the correction that would close a gap at the view's edge if the content moved by delta.
// With the view from -250 to 250 and content from -250 to 550, a delta of 30 leaves a gap on the
// left and gives -30. UpdateBounds makes content at least as large as the view, so only one side
// of an axis can have a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min{_content.x, _content.y}, max{_content.xMax(), _content.yMax()};
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > _view.x) {
            offset.x = _view.x - min.x;
        } else if (max.x < _view.xMax()) {
            offset.x = _view.xMax() - max.x;
        }
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < _view.yMax()) {
            offset.y = _view.yMax() - max.y;
        } else if (min.y > _view.y) {
            offset.y = _view.y - min.y;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    // A locked axis keeps its present position, whatever the caller computed.
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p != now) {
        c->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

Vector2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float contentSize = axis == 0 ? _content.width : _content.height;
        float viewSize = axis == 0 ? _view.width : _view.height;
        float contentMin = axis == 0 ? _content.x : _content.y;
        float viewMin = axis == 0 ? _view.x : _view.y;
        // Nothing is hidden here, so the division below would be by zero or nearly so; the result
        // is just one end or the other.
        if (contentSize <= viewSize + 1e-4f) {
            At(out, axis) = viewMin > contentMin + 1e-4f ? 1.0f : 0.0f;
        } else {
            // 0 means the left or bottom edges meet, 1 the right or top ones. With the view at
            // -250, content at -400 and sizes 500 and 800, this is 150 / 300 = 0.5. Overstretched
            // content gives values outside 0..1.
            At(out, axis) = (viewMin - contentMin) / (contentSize - viewSize);
        }
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedAxis(p.x, 0);
    SetNormalizedAxis(p.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float contentSize = axis == 0 ? _content.width : _content.height;
    float viewSize = axis == 0 ? _view.width : _view.height;
    float contentMin = axis == 0 ? _content.x : _content.y;
    float viewMin = axis == 0 ? _view.x : _view.y;
    float hidden = contentSize - viewSize;
    // The inverse of normalizedPosition: value 0.5 with 300 hidden and the view at -250 puts the
    // content's edge at -400.
    float target = viewMin - value * hidden;
    float move = target - contentMin;
    if (std::fabs(move) < 1e-3f) return;
    Vector2 pos = c->anchoredPosition();
    At(pos, axis) += move;
    c->SetAnchoredPosition(pos);
    UpdateBounds();
    // Leftover inertia would carry the content away from the position just set.
    At(_velocity, axis) = 0.0f;
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { _velocity = {}; }

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!view || !c || !isActiveAndEnabled()) return;
    UpdateBounds();
    // Both starting points are kept, and OnDrag works from the total movement since then, so
    // corrections at the edges don't add up over the drag.
    _pointerStart = view->ScreenToLocal(e.position);
    _contentStart = c->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!_dragging || !view || !c) return;
    UpdateBounds();
    Vector2 delta = view->ScreenToLocal(e.position) - _pointerStart;
    Vector2 pos = _contentStart + delta;
    Vector2 offset = CalculateOffset(pos - c->anchoredPosition());
    // Adding the offset puts the content at the edge, where a clamped one stays. An elastic one
    // gets part of the overshoot back: dragged 100 too far in a view of 500, it shows about 49.5.
    pos += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0.0f) pos.x -= RubberDelta(offset.x, _view.width);
        if (offset.y != 0.0f) pos.y -= RubberDelta(offset.y, _view.height);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { _dragging = false; }

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    // Unscaled time keeps scrolling independent of the game's time scale.
    float dt = Time::unscaledDeltaTime();
    UpdateBounds();
    Vector2 offset = CalculateOffset({});
    if (!_dragging && dt > 0.0f && (offset != Vector2{} || _velocity != Vector2{})) {
        Vector2 pos = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) {
                At(_velocity, axis) = 0.0f;
                continue;
            }
            // While an axis is overstretched, the spring replaces inertia; SmoothDamp starts from
            // the current velocity and updates it through speed.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
                float speed = At(_velocity, axis);
                At(pos, axis) = Mathf::SmoothDamp(At(pos, axis), At(pos, axis) + At(offset, axis), speed,
                                                  std::max(0.01f, elasticity), dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                At(_velocity, axis) = speed;
            } else if (inertia) {
                // The rate is what remains after one second, whatever the frame length: at 0.25, a
                // half-second step keeps 0.5 and two of them 0.25. Speeds under 1 are cut to zero,
                // since the decay alone would hardly end.
                At(_velocity, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(_velocity, axis)) < 1.0f) At(_velocity, axis) = 0.0f;
                At(pos, axis) += At(_velocity, axis) * dt;
            } else {
                At(_velocity, axis) = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Checks the planned position before it is applied, so a clamped content never shows a
            // gap.
            Vector2 fix = CalculateOffset(pos - c->anchoredPosition());
            pos += fix;
        }
        SetContentPosition(pos);
    }
    Vector2 now = c->anchoredPosition();
    if (_dragging && inertia && dt > 0.0f && _hasPrev) {
        Vector2 v = (now - _prevPosition) / dt;
        // Blending evens out jerky drags: a frame of 1/60 s moves the velocity a sixth of the way
        // to the new sample, and one of 0.1 s or longer takes it over entirely.
        _velocity = Vector2::Lerp(_velocity, v, std::min(1.0f, dt * 10.0f));
    }
    _prevPosition = now;
    _hasPrev = true;
    UpdateScrollbars();
}

void ScrollRect::UpdateScrollbars() {
    UpdateBounds();
    Vector2 offset = CalculateOffset({});
    Vector2 normalized = normalizedPosition();
    _updatingBars = true;
    if (Scrollbar* h = _hbar.Get()) {
        // A view of 500 over content of 800 gives a handle of 0.625; overstretching by 100 shrinks
        // it to 0.5.
        h->SetSize(_content.width > 0 ? std::clamp((_view.width - std::fabs(offset.x)) / _content.width, 0.0f, 1.0f) : 1.0f);
        h->SetValue(normalized.x);
    }
    if (Scrollbar* v = _vbar.Get()) {
        v->SetSize(_content.height > 0 ? std::clamp((_view.height - std::fabs(offset.y)) / _content.height, 0.0f, 1.0f)
                                       : 1.0f);
        v->SetValue(normalized.y);
    }
    // Cleared before the event, so a listener that moves a bar does scroll the content.
    _updatingBars = false;
    if (normalized != _lastNormalized) {
        _lastNormalized = normalized;
        onValueChanged.Raise(normalized);
    }
}

}  // namespace engine
