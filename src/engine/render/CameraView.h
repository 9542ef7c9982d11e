#pragma once
// The main camera's mapping between world and screen, as renderers, the event
// system and the hosts use it. It is taken from engine::Camera (Camera::main()), so
// drawing and touching agree with the camera's own conversions, and the frame is
// cleared to the camera's background colour.
//
// Without a camera the view is a fallback centred on the origin showing 10 world
// units of height, so shapes still appear in tests and tools.
#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

namespace engine {

struct CameraView {
    Affine2 worldToScreen;
    Affine2 screenToWorld;
    float pixelsPerUnit = 1.0f;
    Color background = Color::Hex(0x9EDCF5);
    bool hasCamera = false;
    int width = 1;
    int height = 1;

    Vector2 WorldToScreen(Vector2 world) const { return worldToScreen.Apply(world); }
    Vector2 ScreenToWorld(Vector2 screen) const { return screenToWorld.Apply(screen); }

    // The view of the main camera over the current screen.
    static CameraView Main();
    // The view of an orthographic camera at `center` showing 2 * orthographicSize units of height.
    static CameraView Orthographic(Vector2 center, float orthographicSize, int width, int height);
};

}  // namespace engine
