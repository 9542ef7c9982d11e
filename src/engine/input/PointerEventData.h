#pragma once
// What a pointer callback (OnPointerDown/Up/Click, OnDrag) is told.
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels, origin top-left, y down
    Vector2 pressPosition;  // where the pointer went down
    Vector2 delta;          // movement since the last frame, pixels
    Vector3 worldPosition;  // `position` through the main camera (z = 0)
    Vector3 pressWorldPosition;
    bool dragging = false;          // moved past the drag threshold since the press
    bool eligibleForClick = false;  // a release now would count as a click
    int clickCount = 0;
    Ref<GameObject> pointerPress;   // the object that took the pointer down
    Ref<GameObject> pointerCurrentRaycast;  // the object under the pointer now
};

}  // namespace engine
