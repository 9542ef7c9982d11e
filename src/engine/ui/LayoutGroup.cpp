#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

std::vector<RectTransform*> Children(const GameObject& go) {
    std::vector<RectTransform*> out;
    const Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& c = t.GetChild(i)->gameObject();
        if (!c.activeSelf()) continue;
        if (auto* rt = c.GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

}  // namespace

float LayoutGroup::ContentLength() const {
    auto kids = Children(gameObject());
    float total = 0.0f;
    for (auto* k : kids) total += axis == Axis::Horizontal ? k->rect().width : k->rect().height;
    if (kids.size() > 1) total += spacing * static_cast<float>(kids.size() - 1);
    return total + (axis == Axis::Horizontal ? paddingLeft + paddingRight : paddingTop + paddingBottom);
}

void LayoutGroup::FitToContent() {
    if (!fitContent) return;
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    float length = ContentLength();
    auto ax = axis == Axis::Horizontal ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
    float now = axis == Axis::Horizontal ? rt->rect().width : rt->rect().height;
    if (now != length) rt->SetSizeWithCurrentAnchors(ax, length);
}

void LayoutGroup::Arrange() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    auto kids = Children(gameObject());
    if (kids.empty()) return;
    Rect r = rt->rect();
    Vector2 shares = AnchorShares(childAlignment);  // x: 0 left..1 right; y: 0 top..1 bottom
    bool horizontal = axis == Axis::Horizontal;
    float inner = horizontal ? r.width - paddingLeft - paddingRight : r.height - paddingTop - paddingBottom;
    float length = ContentLength() - (horizontal ? paddingLeft + paddingRight : paddingTop + paddingBottom);
    float lead = std::max(0.0f, inner - length) * (horizontal ? shares.x : shares.y);
    float cursor = horizontal ? r.x + paddingLeft + lead : r.yMax() - paddingTop - lead;
    for (RectTransform* k : kids) {
        Rect kr = k->rect();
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
        k->ApplyLayout();
    }
}

}  // namespace engine
