#pragma once
// The rectangle of an interface element, placed against its parent's rectangle.
//
// Units are canvas units (the canvas' reference pixels), y up, as in the parent's
// local space. The anchors (0..1 of the parent's rectangle) give a reference area;
// the element's size is that area's size plus sizeDelta; its pivot (0..1 of its own
// rectangle) sits at the anchors' reference point (blended by the pivot) plus
// anchoredPosition. The element's Transform carries the result as its local
// position, so tweens and scripts may move the Transform directly: the next layout
// pass takes the anchoredPosition from where it was put. A new element starts at
// anchoredPosition (0, 0).
//
// World positions of interface elements are screen pixels (origin top-left, y
// down), because each canvas maps its units to the screen.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;
class LayoutGroup;
class RectMask2D;

class RectTransform : public UIBehaviour {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    // Changing the pivot keeps the anchored position, so the rectangle moves.
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    // Edges relative to the anchors: lower-left and upper-right corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Makes the size along `axis` exactly `size` with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Fills the parent: anchors 0..1, no offsets.
    void Stretch();

    // Local rectangle around the pivot (x, y: lower-left corner), canvas units.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // rect() when the parent's rectangle (what parentRect() gives) is already known,
    // without walking up the chain for it.
    Rect rectWithin(const Rect& parentRect) const { return RectIn(parentRect, IsRootCanvas()); }

    // The four corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector2 (&corners)[4]) const;
    // The screen-pixel box around the corners (x, y: top-left).
    Rect screenRect() const;
    // Whether the screen point lies inside the rectangle (rotation and scale included).
    bool ContainsScreenPoint(Vector2 screen) const;
    // Screen pixels to this element's local space (relative to the pivot).
    Vector2 ScreenToLocal(Vector2 screen) const;

    // The rectangle of the parent (the canvas' for a canvas child); a zero rect
    // when there is no interface parent.
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;

    // The interface components beside this one on its object, looked up again only
    // after the object's components change: the layout pass and every walk over a
    // canvas ask for them on every element, every frame.
    struct Neighbours {
        Canvas* canvas = nullptr;
        LayoutGroup* layoutGroup = nullptr;
        RectMask2D* mask = nullptr;
        bool canvasGroups = false;  // any CanvasGroup at all, enabled or not
    };
    const Neighbours& neighbours() const {
        if (_neighboursKnown && _neighboursVersion == gameObject().componentsVersion()) return _neighbours;
        return FindNeighbours();
    }

    // Places the Transform from the anchors (the layout pass calls it each frame).
    void ApplyLayout();
    // The same, for a layout pass that walks parents first and so already knows the
    // parent's rectangle (what parentRect() would give); returns this element's
    // rectangle (what rect() would give) for its children.
    Rect ApplyLayout(const Rect& parent);

private:
    const Neighbours& FindNeighbours() const;
    Vector2 AnchorReference(const Rect& parent) const;
    // rect() within a known parent rectangle (a root canvas ignores it).
    Rect RectIn(const Rect& parent, bool rootCanvas) const;
    bool IsRootCanvas() const;
    void WriteLocalPosition();
    void WriteLocalPosition(const Rect& parent, bool rootCanvas);
    void TakeMovedPosition();
    void TakeMovedPosition(const Rect& parent, bool rootCanvas);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _anchoredPosition;
    std::uint64_t _writtenVersion = ~0ull;
    bool _initialized = false;
    mutable Neighbours _neighbours;
    mutable std::uint32_t _neighboursVersion = 0;
    mutable bool _neighboursKnown = false;

    friend class Canvas;
};

}  // namespace engine
