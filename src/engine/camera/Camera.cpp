/*
 * Derives the visible world rectangle and the world-to-screen map from the camera's position, its
 * orthographicSize and the current Screen size. Nothing is cached, so a moved camera or resized
 * screen shows in the next call. Both point conversions rest on worldToScreen, one directly and
 * the other through its inverse. Enabling registers the camera with the Runtime's CameraSystem,
 * which main() asks for its answer.
 */
#include "engine/camera/Camera.h"

#include <algorithm>

#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"

namespace engine {

void Camera::SetScreenSize(int width, int height) { Screen::SetSize(width, height); }
int Camera::screenWidth() { return Screen::width(); }
int Camera::screenHeight() { return Screen::height(); }

Camera* Camera::main() {
    if (!Runtime::Exists()) return nullptr;
    CameraSystem* system = Runtime::Current().FindSystem<CameraSystem>();
    return system ? system->main() : nullptr;
}

void Camera::OnEnable() { Runtime::Current().System<CameraSystem>().Register(*this); }

void Camera::OnDisable() {
    // The lookup may find no system, and then there is nothing to unregister from.
    if (CameraSystem* system = Runtime::Current().FindSystem<CameraSystem>()) system->Unregister(*this);
}

// Both sides become floats first; an integer division would give 0 for a portrait screen.
float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vector2 Camera::center() const { return transform().position().xy(); }

Vector2 Camera::viewSize() const { return {2.0f * orthographicSize * aspect(), 2.0f * orthographicSize}; }

Rect Camera::ViewRectAt(Vector2 c, float size, float aspectRatio) {
    float halfH = size;
    float halfW = size * aspectRatio;
    return {c.x - halfW, c.y - halfH, 2.0f * halfW, 2.0f * halfH};
}

Rect Camera::viewRect() const { return ViewRectAt(center(), orthographicSize, aspect()); }

float Camera::pixelsPerUnit() const {
    // The floor keeps the division finite for a zero or negative orthographicSize.
    return static_cast<float>(Screen::height()) / (2.0f * std::max(orthographicSize, 1e-6f));
}

Affine2 Camera::worldToScreen() const {
    // x grows to the right in both spaces; y flips, and the view's top edge lands on
    // the screen's top row.
    float ppu = pixelsPerUnit();
    Rect view = viewRect();
    Affine2 m;
    m.a = ppu;
    m.b = 0.0f;
    m.c = 0.0f;
    m.d = -ppu;
    // On a 1080x1920 screen with orthographicSize 5, ppu is 192. A camera at the origin has xMin
    // -2.8125 and yMax 5, so tx is 540 and ty 960: the world origin lands mid-screen.
    m.tx = -view.xMin() * ppu;
    m.ty = view.yMax() * ppu;
    return m;
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const { return worldToScreen().Apply(world); }

Vector2 Camera::ScreenToWorldPoint(Vector2 screen) const { return screenToWorld().Apply(screen); }

}  // namespace engine
