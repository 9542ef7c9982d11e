/*
 * Fits a root canvas to the screen: one scale factor, derived from the screen and reference sizes
 * and remembered, drives both the size in canvas units and the Transform. Enabling registers the
 * canvas with CanvasSystem and places it at once; later placements pick up a changed screen.
 * Nested canvases are never placed.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
    // A size of zero or less has no usable logarithm, so the factor falls back to 1, which also
    // keeps canvasSize from dividing by zero.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    float m = std::clamp(match, 0.0f, 1.0f);
    float w = std::log2(screen.x / reference.x);
    float h = std::log2(screen.y / reference.y);
    // Blending exponents gives a geometric mean: twice the reference width at the same height,
    // with match 0.5, gives 2^0.5, about 1.41.
    return std::pow(2.0f, w + (h - w) * m);
}

float Canvas::scaleFactor() const {
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // Asked for every element of every layout pass; the logarithms are only worked
    // out again when the screen or the settings change.
    if (screen != _scaleFor.screen || referenceResolution != _scaleFor.reference ||
        matchWidthOrHeight != _scaleFor.match || !_scaleFor.valid) {
        _scaleFor = {true, screen, referenceResolution, matchWidthOrHeight,
                     ScaleFactorFor(screen, referenceResolution, matchWidthOrHeight)};
    }
    return _scaleFor.factor;
}

Vector2 Canvas::canvasSize() const {
    float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform().parent(); p; p = p->parent()) {
        if (p->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::PlaceOnScreen() {
    if (!isRootCanvas()) return;
    float s = scaleFactor();
    // Canvas units are y-up; the screen is y-down: the canvas flips them.
    Vector3 scale{s, -s, 1.0f};
    // The local scale is multiplied by the parent's, so that is divided out first: a factor of 2
    // under a parent scaled 4 needs 0.5. A zero parent axis is left undivided.
    if (Transform* parent = transform().parent()) {
        Vector3 ps = parent->lossyScale();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        scale = {div(scale.x, ps.x), div(scale.y, ps.y), 1.0f};
    }
    auto* rt = gameObject().GetComponent<RectTransform>();
    Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
    // The pivot counts up from the bottom while screen y counts down, so pivot.y 0 lands at the
    // full screen height and 1 at 0.
    Vector3 at{static_cast<float>(Screen::width()) * pivot.x, static_cast<float>(Screen::height()) * (1.0f - pivot.y),
               transform().position().z};
    if (transform().lossyScale().x != s || transform().lossyScale().y != -s) transform().SetLocalScale(scale);
    Vector3 now = transform().position();
    if (now.x != at.x || now.y != at.y) transform().SetPosition(at);
    if (transform().rotation() != 0.0f) transform().SetRotation(0.0f);
}

void Canvas::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    CanvasSystem::Get().Register(this);
    PlaceOnScreen();
}

void Canvas::OnDisable() {
    // Find may return null once the runtime is gone, and then there is no list to leave.
    if (CanvasSystem* s = CanvasSystem::Find()) s->Unregister(this);
}

}  // namespace engine
