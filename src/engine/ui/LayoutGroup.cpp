/*
 * Measures a group's active children and places them one after another along an axis. FitToContent
 * resizes the group itself and needs the parent's rectangle, while Arrange needs the group's own,
 * so a resize has to come before the rectangle for Arrange is taken. Both collect the children
 * through one reused list and measure them with ContentLength, and Arrange hands each child its
 * place through its Transform.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The returned reference points at the shared _children, which the next call clears and refills,
// so don't hold it across another call.
const std::vector<RectTransform*>& LayoutGroup::Children() const {
    _children.clear();
    const Transform& t = gameObject().transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& c = t.GetChild(i)->gameObject();
        if (!c.activeSelf()) continue;
        if (auto* rt = c.GetComponent<RectTransform>()) _children.push_back(rt);
    }
    return _children;
}

float LayoutGroup::ContentLength(const std::vector<RectTransform*>& kids, const Rect& ownRect) const {
    const bool horizontal = axis == Axis::Horizontal;
    float total = 0.0f;
    for (auto* k : kids) {
        const Rect r = k->rectWithin(ownRect);
        total += horizontal ? r.width : r.height;
    }
    // Gaps lie only between children: three 100 wide with spacing 10 and paddings of 5 and 5 need
    // 300 + 20 + 10 = 330.
    if (kids.size() > 1) total += spacing * static_cast<float>(kids.size() - 1);
    return total + (horizontal ? paddingLeft + paddingRight : paddingTop + paddingBottom);
}

void LayoutGroup::FitToContent(const Rect& parentRect) {
    if (!fitContent) return;
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const Rect own = rt->rectWithin(parentRect);
    float length = ContentLength(Children(), own);
    auto ax = axis == Axis::Horizontal ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
    float now = axis == Axis::Horizontal ? own.width : own.height;
    if (now != length) rt->SetSizeWithCurrentAnchors(ax, length);
}

void LayoutGroup::Arrange(const Rect& r) {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const std::vector<RectTransform*>& kids = Children();
    if (kids.empty()) return;
    Vector2 shares = AnchorShares(childAlignment);  // x: 0 left..1 right; y: 0 top..1 bottom
    bool horizontal = axis == Axis::Horizontal;
    float inner = horizontal ? r.width - paddingLeft - paddingRight : r.height - paddingTop - paddingBottom;
    float length = ContentLength(kids, r) - (horizontal ? paddingLeft + paddingRight : paddingTop + paddingBottom);
    // With 400 inside the padding, children needing 300 and a share of 0.5, the line starts 50 in.
    // Children that overflow get no lead and start at the padded edge.
    float lead = std::max(0.0f, inner - length) * (horizontal ? shares.x : shares.y);
    // With y up, a column starts at the top edge and its cursor moves down.
    float cursor = horizontal ? r.x + paddingLeft + lead : r.yMax() - paddingTop - lead;
    for (RectTransform* k : kids) {
        Rect kr = k->rectWithin(r);
        Vector2 pivot = k->pivot();
        Vector2 lowerLeft;
        if (horizontal) {
            float crossSpace = r.height - paddingTop - paddingBottom - kr.height;
            float y = r.yMax() - paddingTop - kr.height - crossSpace * shares.y;
            lowerLeft = {cursor, y};
            cursor += kr.width + spacing;
        } else {
            float crossSpace = r.width - paddingLeft - paddingRight - kr.width;
            float x = r.x + paddingLeft + crossSpace * shares.x;
            lowerLeft = {x, cursor - kr.height};
            cursor -= kr.height + spacing;
        }
        Vector2 at{lowerLeft.x + pivot.x * kr.width, lowerLeft.y + pivot.y * kr.height};
        Vector3 now = k->transform().localPosition();
        if (now.x != at.x || now.y != at.y) k->transform().SetLocalPosition({at.x, at.y, now.z});
        // Once the child is initialized, this takes the position just written as its
        // anchoredPosition, so both agree.
        k->ApplyLayout(r);
    }
}

}  // namespace engine
