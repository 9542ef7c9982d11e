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
    bool dragging = false;          // a drag has begun (see EventSystem for when)
    bool eligibleForClick = false;  // a release now would count as a click
    bool canceled = false;          // a release the pointer's holder did not ask for (focus lost, a modal layer)
    int clickCount = 0;
    Ref<GameObject> pointerPress;   // the object that holds the pointer
    Ref<GameObject> pointerCurrentRaycast;  // the object under the pointer now
};

}  // namespace engine
