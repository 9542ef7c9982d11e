#pragma once
// Lines up its active children in a row or a column, with spacing, padding and an
// alignment; with fitContent it also sizes itself along the line to hold them (a
// scroll view's content). Re-arranged by every layout pass, so adding or removing
// children needs no call.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/render/TextEngine.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

class LayoutGroup : public UIBehaviour {
public:
    enum class Axis { Horizontal, Vertical };

    Axis axis = Axis::Horizontal;
    float spacing = 0.0f;
    float paddingLeft = 0.0f, paddingRight = 0.0f, paddingTop = 0.0f, paddingBottom = 0.0f;
    TextAnchor childAlignment = TextAnchor::MiddleCenter;
    bool fitContent = false;

    // Raised when the set of children changes.
    Event<> childrenChanged;

    // Called by the layout pass, which walks parents first and so already knows the
    // rectangle of this element's parent (FitToContent) or this element's own
    // (Arrange): the children's rectangles follow from it without walking up.
    void FitToContent(const Rect& parentRect);
    void Arrange(const Rect& ownRect);

private:
    // The active children with a rectangle, in order, into a list kept for reuse.
    const std::vector<RectTransform*>& Children() const;
    // Size the children need along the axis, padding included.
    float ContentLength(const std::vector<RectTransform*>& kids, const Rect& ownRect) const;

    mutable std::vector<RectTransform*> _children;

    void OnTransformChildrenChanged() override { childrenChanged.Raise(); }
};

}  // namespace engine
