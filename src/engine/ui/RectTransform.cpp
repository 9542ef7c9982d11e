/*
 * Computes an element's rectangle from its parent's and keeps the anchored position and the
 * Transform's local position in step both ways. TakeMovedPosition adopts a move made on the
 * Transform, WriteLocalPosition pushes the anchored position out, and the Transform's version
 * number tells the two cases apart. Setters take first, change their field and then write. The
 * overloads given a parent rectangle do the same work without climbing the hierarchy.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

RectTransform* RectTransform::parentRectTransform() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
    RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect{};
}

// Refills the cache that neighbours() hands out and stamps it with the object's component version;
// a different version there causes the next lookup.
const RectTransform::Neighbours& RectTransform::FindNeighbours() const {
    const GameObject& go = gameObject();
    _neighbours = {go.GetComponent<Canvas>(), go.GetComponent<LayoutGroup>(), go.GetComponent<RectMask2D>(),
                   go.GetComponent<CanvasGroup>() != nullptr};
    _neighboursVersion = go.componentsVersion();
    _neighboursKnown = true;
    return _neighbours;
}

bool RectTransform::IsRootCanvas() const {
    const Canvas* canvas = neighbours().canvas;
    return canvas && canvas->isRootCanvas();
}

// The rectangle is relative to the pivot, which is the local origin. With a parent 800 wide,
// anchors 0.25 and 0.75, sizeDelta -20 and pivot 0.5, the width is 400 - 20 = 380 and x is -190.
// Pass rootCanvas only as IsRootCanvas() gives it, since the canvas pointer is then used
// unchecked.
Rect RectTransform::RectIn(const Rect& parent, bool rootCanvas) const {
    // A root canvas' size comes from the screen, not from anchors.
    if (rootCanvas) {
        Vector2 s = neighbours().canvas->canvasSize();
        return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
    }
    Vector2 size{parent.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
                 parent.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

// Recurses through parentRect() up to a root canvas or to an element without an interface parent,
// so the cost grows with depth.
Rect RectTransform::rect() const {
    if (IsRootCanvas()) return RectIn({}, true);
    return RectIn(parentRect(), false);
}

// Anchors 0.2 and 0.6 with pivot 0.5 blend to 0.4; in a parent starting at -400 and 800 wide, that
// is -400 + 320 = -80.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    Vector2 a{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
              _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
    return {parent.x + parent.width * a.x, parent.y + parent.height * a.y};
}

void RectTransform::TakeMovedPosition() {
    // The parent's rectangle is only needed after a move, so it is only found then.
    if (_initialized && transform().version() == _writtenVersion) return;
    const bool root = IsRootCanvas();
    // An empty rectangle will do for a new element, because that branch finds the parent itself,
    // and for a root canvas, which ignores it.
    TakeMovedPosition(_initialized && !root ? parentRect() : Rect{}, root);
}

void RectTransform::TakeMovedPosition(const Rect& parent, bool rootCanvas) {
    if (!_initialized) {
        // A new element starts at anchoredPosition (0, 0), whatever its Transform held.
        _initialized = true;
        _anchoredPosition = {};
        WriteLocalPosition();
        return;
    }
    // Someone moved the Transform since we last placed it: that is the new position.
    if (transform().version() == _writtenVersion) return;
    if (rootCanvas) return;
    Vector3 p = transform().localPosition();
    // The inverse of WriteLocalPosition, so the parent rectangle and the anchors must be those the
    // position was meant for.
    _anchoredPosition = p.xy() - AnchorReference(parent);
    _writtenVersion = transform().version();
}

// Reading can change state: it adopts a pending move, and the first read of a new element also
// places its Transform.
Vector2 RectTransform::anchoredPosition() const {
    const_cast<RectTransform*>(this)->TakeMovedPosition();
    return _anchoredPosition;
}

void RectTransform::WriteLocalPosition() {
    const bool root = IsRootCanvas();
    WriteLocalPosition(root ? Rect{} : parentRect(), root);
}

void RectTransform::WriteLocalPosition(const Rect& parent, bool rootCanvas) {
    if (rootCanvas) return;
    Vector2 p = AnchorReference(parent) + _anchoredPosition;
    Vector3 now = transform().localPosition();
    if (now.x != p.x || now.y != p.y) transform().SetLocalPosition({p.x, p.y, now.z});
    // Recorded after the write, so that our own change isn't taken for an outside move next time.
    _writtenVersion = transform().version();
}

void RectTransform::ApplyLayout() {
    TakeMovedPosition();
    WriteLocalPosition();
}

// The order matters: writing first would overwrite a move made directly on the Transform.
Rect RectTransform::ApplyLayout(const Rect& parent) {
    const bool root = IsRootCanvas();
    TakeMovedPosition(parent, root);
    WriteLocalPosition(parent, root);
    return RectIn(parent, root);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // An outside move must be converted with the old anchors, before they change; the other
    // setters take it first for the same reason.
    TakeMovedPosition();
    _anchorMin = v;
    WriteLocalPosition();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    TakeMovedPosition();
    _anchorMax = v;
    WriteLocalPosition();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    TakeMovedPosition();
    _anchorMin = min;
    _anchorMax = max;
    WriteLocalPosition();
}

void RectTransform::SetPivot(Vector2 v) {
    TakeMovedPosition();
    _pivot = v;
    WriteLocalPosition();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    TakeMovedPosition();
    _sizeDelta = v;
    WriteLocalPosition();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    TakeMovedPosition();
    _anchoredPosition = v;
    WriteLocalPosition();
}

// With anchored position 10, sizeDelta 100 and pivot 0.5, the lower offset is -40 and the upper
// one 60.
Vector2 RectTransform::offsetMin() const {
    Vector2 ap = anchoredPosition();
    return {ap.x - _sizeDelta.x * _pivot.x, ap.y - _sizeDelta.y * _pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 ap = anchoredPosition();
    return {ap.x + _sizeDelta.x * (1.0f - _pivot.x), ap.y + _sizeDelta.y * (1.0f - _pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // The opposite corner is read before the size changes, because it depends on it. From offsets
    // -40 and 60, setting the lower one to -20 gives sizeDelta 80 and anchored position 20, and
    // the upper stays 60.
    Vector2 max = offsetMax();
    _sizeDelta = max - v;
    SetAnchoredPosition({v.x + _sizeDelta.x * _pivot.x, v.y + _sizeDelta.y * _pivot.y});
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 min = offsetMin();
    _sizeDelta = v - min;
    SetAnchoredPosition({min.x + _sizeDelta.x * _pivot.x, min.y + _sizeDelta.y * _pivot.y});
}

// Solves the size formula of RectIn for sizeDelta: size 300 in a parent 800 wide with anchors 0
// and 1 gives 300 - 800 = -500. The other axis keeps its value.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect parent = parentRect();
    Vector2 d = _sizeDelta;
    if (axis == Axis::Horizontal) {
        d.x = size - parent.width * (_anchorMax.x - _anchorMin.x);
    } else {
        d.y = size - parent.height * (_anchorMax.y - _anchorMin.y);
    }
    SetSizeDelta(d);
}

void RectTransform::Stretch() {
    TakeMovedPosition();
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _sizeDelta = {0, 0};
    _anchoredPosition = {0, 0};
    WriteLocalPosition();
}

void RectTransform::GetWorldCorners(Vector2 (&c)[4]) const {
    Rect r = rect();
    Affine2 m = transform().localToWorld();
    c[0] = m.Apply({r.x, r.y});
    c[1] = m.Apply({r.x, r.yMax()});
    c[2] = m.Apply({r.xMax(), r.yMax()});
    c[3] = m.Apply({r.xMax(), r.y});
}

Rect RectTransform::screenRect() const {
    Vector2 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
    // All four corners are needed, since rotation or a flipped axis can make any of them the
    // extreme one.
    for (Vector2 p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const { return transform().InverseTransformPoint(screen); }

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Affine2 m = transform().localToWorld();
    // Such a matrix has no inverse, so this check comes before the conversion to local space.
    if (m.a * m.d - m.b * m.c == 0.0f) return false;  // scaled to nothing
    return rect().Contains(ScreenToLocal(screen));
}

}  // namespace engine
