/*
 * Builds the matching pair of world and screen transforms, copied from the main camera or, when
 * there is none, computed from a centre and a half-height.
 */
#include "engine/render/CameraView.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/input/Screen.h"

namespace engine {

CameraView CameraView::Orthographic(Vector2 center, float size, int width, int height) {
    CameraView v;
    // These minimums keep the scale above zero, so the transform can be inverted even for an empty
    // window.
    v.width = std::max(1, width);
    v.height = std::max(1, height);
    size = std::max(1e-4f, size);
    // `size` is half the visible height: 5 on a 1000 pixel high screen gives 100 pixels per unit.
    v.pixelsPerUnit = static_cast<float>(v.height) / (2.0f * size);
    float ppu = v.pixelsPerUnit;
    // Screen y grows downwards, world y upwards.
    v.worldToScreen = {ppu, 0.0f, 0.0f, -ppu, static_cast<float>(v.width) * 0.5f - center.x * ppu,
                       static_cast<float>(v.height) * 0.5f + center.y * ppu};
    v.screenToWorld = v.worldToScreen.Inverse();
    return v;
}

CameraView CameraView::Main() {
    Camera* camera = Camera::main();
    if (!camera) return Orthographic({0.0f, 0.0f}, 5.0f, Screen::width(), Screen::height());
    CameraView v;
    v.width = Screen::width();
    v.height = Screen::height();
    v.worldToScreen = camera->worldToScreen();
    v.screenToWorld = camera->screenToWorld();
    v.pixelsPerUnit = camera->pixelsPerUnit();
    v.background = camera->backgroundColor;
    v.hasCamera = true;
    return v;
}

}  // namespace engine
