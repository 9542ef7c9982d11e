#pragma once
// A sprite (shape art or bitmap) or a plain colour filling its rectangle, drawn
// whole, sliced (corners kept) or partly filled: horizontally, vertically or
// radially from an origin, by fillAmount (0..1).
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { ORIGIN_LEFT = 0, ORIGIN_RIGHT = 1 };
    enum OriginVertical { ORIGIN_BOTTOM = 0, ORIGIN_TOP = 1 };
    // Radial360 and Radial180: 0 bottom, 1 right (180: left), 2 top, 3 left (180: right).
    // Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.

    std::shared_ptr<Sprite> sprite;  // none: a plain rectangle of `color`
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Canvas units per sprite world unit for kept corners and borders.
    float slicedScale = 100.0f;

    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1

    void Populate(RenderContext& context, const UIDrawState& state) override;

    // The filled part of `rect` as convex pieces (local units), for drawing and tests.
    static std::vector<std::vector<Vector2>> FillRegions(Rect rect, FillMethod method, int origin, float amount,
                                                        bool clockwise);

private:
    float _fillAmount = 1.0f;
};

}  // namespace engine
