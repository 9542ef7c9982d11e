/*
 * Adds a turn to the interface rectangle's local rotation every frame, and does nothing while
 * there is no rectangle.
 */
#include "world/scenery/RotateLoop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace pw {

void RotateLoop::Start() {
    if (!rectComponent) rectComponent = gameObject().GetComponent<engine::RectTransform>();
    if (!rectComponent) engine::Log::Warning(engine::Str("RotateLoop on '", gameObject().name(), "': no interface rectangle"));
}

void RotateLoop::Update() {
    engine::RectTransform* rect = rectComponent.Get();
    if (!rect) return;
    engine::Transform& t = rect->transform();
    // Scaled by the frame time: -200 degrees per second over 0.02 s turns it by -4 degrees.
    t.SetLocalRotation(t.localRotation() + rotateSpeed * engine::Time::deltaTime());
}

}  // namespace pw
