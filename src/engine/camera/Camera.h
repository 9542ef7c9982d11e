#pragma once
// The orthographic 2D camera, and the one place where world and screen
// coordinates meet: the renderer, input and interface all convert through it.
//
// The view is centred on the camera object's world position (its rotation is not
// used), orthographicSize world units above and below the centre, as wide as the
// screen's aspect asks. Screen points are pixels of the game's view (engine::Screen:
// the letterboxed area the host draws into), origin at its top-left corner, y down.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

namespace engine {

class Camera : public Component {
public:
    // --- The screen, set by the host: the same size engine::Screen reports (sizes
    // below 1 pixel count as 1).
    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();

    // The first enabled camera tagged "MainCamera", else the first enabled camera,
    // in the order they were enabled; nullptr when there is none.
    static Camera* main();

    float orthographicSize = 5.0f;  // half the view height, world units
    Color backgroundColor = Color::Hex(0x8fd3f4);

    // --- The view.
    float aspect() const;   // width over height of the screen
    Vector2 center() const;  // world
    Vector2 viewSize() const;  // world units
    // The visible world rectangle (x, y: lower-left corner).
    Rect viewRect() const;
    // Same, for a centre and size other than the current ones (camera rigs plan with it).
    static Rect ViewRectAt(Vector2 center, float orthographicSize, float aspect);
    float pixelsPerUnit() const;

    // --- Conversions.
    Vector2 WorldToScreenPoint(Vector2 world) const;
    Vector2 ScreenToWorldPoint(Vector2 screen) const;
    Affine2 worldToScreen() const;
    Affine2 screenToWorld() const { return worldToScreen().Inverse(); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
