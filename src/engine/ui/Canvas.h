#pragma once
// A screen-space interface root: its children are laid out in canvas units of a
// reference resolution (1080 x 1920 by default) that is scaled to the screen.
//
// Scaling blends matching the width and matching the height: the scale factor is
// 2^lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight). The
// default, 0, matches the width, as portrait phone games do: the layout spans the
// screen's width on every phone, and taller phones show more height. The canvas'
// own rectangle is the screen in canvas units.
//
// Canvases draw after the world, in sortingOrder (then creation) order, except a
// canvas marked behindWorld, which draws before the world (a backdrop that world
// figures stand in front of); a canvas inside another canvas is only part of its
// parent's hierarchy.
#include "engine/core/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas : public UIBehaviour {
public:
    int sortingOrder = 0;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    bool behindWorld = false;

    // Screen pixels per canvas unit for the current screen.
    float scaleFactor() const;
    // The canvas' size in canvas units (the screen divided by the scale factor).
    Vector2 canvasSize() const;
    bool isRootCanvas() const;

    // The scale factor for a screen and reference size (the arithmetic above).
    static float ScaleFactorFor(Vector2 screen, Vector2 reference, float match);

    // Puts the canvas' Transform over the screen (the layout pass calls it).
    void PlaceOnScreen();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The last scale factor worked out, with what it was worked out from.
    struct ScaleMemo {
        bool valid = false;
        Vector2 screen;
        Vector2 reference;
        float match = 0.0f;
        float factor = 1.0f;
    };
    mutable ScaleMemo _scaleFor;
};

}  // namespace engine
