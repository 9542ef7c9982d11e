#pragma once
// Draws the posed skeleton of the SkeletonAnimation on the same interface object,
// in canvas space: a figure standing in a popup, drawn in the canvas' order
// (after what lies under it, before what lies over it) and faded and clipped with
// its hierarchy like any other graphic.
//
// The skeleton's origin sits at the element's pivot; one skeleton unit is
// `unitSize` canvas units, so a figure `h` units tall is h * unitSize canvas
// units tall. The element's rectangle only catches touches (raycastTarget).
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonGraphic : public Graphic {
public:
    // Canvas units per skeleton unit.
    float unitSize = 100.0f;

    void Populate(RenderContext& context, const UIDrawState& state) override;
};

}  // namespace engine
