/*
 * Gives a graphic its RectTransform, adding one where it is missing, and uses that rectangle as
 * the default touch area.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    return *rt;
}

Color Graphic::DrawColor(const UIDrawState& state) const {
    Color c = color * _tint;
    // Only alpha takes the hierarchy's fade; red, green and blue come from colour and tint.
    c.a *= state.alpha;
    return c;
}

bool Graphic::Raycast(Vector2 screen) const { return rectTransform().ContainsScreenPoint(screen); }

void Graphic::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

}  // namespace engine
