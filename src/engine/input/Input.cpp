/*
 * Answers touch and mouse queries from the current runtime's InputSystem and passes host events
 * into its queue. Queries fall back to no touch, a zero position or an empty queue when there is
 * no system to ask. The mouse button functions are derived from touch 0, so both views agree
 * within a frame.
 */
#include "engine/input/Input.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {
InputSystem* System() { return Runtime::Exists() ? Runtime::Current().FindSystem<InputSystem>() : nullptr; }
}  // namespace

int Input::touchCount() {
    InputSystem* s = System();
    return s && s->hasTouch() ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    InputSystem* s = System();
    if (s && s->hasTouch() && index == 0) return s->touch();
    Touch none;
    none.phase = TouchPhase::Ended;
    if (s) none.position = s->lastPosition();
    return none;
}

bool Input::GetMouseButton(int button) {
    if (button != 0 || touchCount() == 0) return false;
    TouchPhase p = GetTouch(0).phase;
    return p == TouchPhase::Began || p == TouchPhase::Moved || p == TouchPhase::Stationary;
}

// True for a single frame per press, because the next OnFrameStart replaces Began.
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && touchCount() > 0 && GetTouch(0).phase == TouchPhase::Began;
}

bool Input::GetMouseButtonUp(int button) {
    if (button != 0 || touchCount() == 0) return false;
    TouchPhase p = GetTouch(0).phase;
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

Vector2 Input::mousePosition() {
    InputSystem* s = System();
    return s ? s->lastPosition() : Vector2{};
}

void Input::QueueEvent(const RawPointerEvent& event) {
    if (!Runtime::Exists()) return;
    Runtime::Current().System<InputSystem>().Queue(event);
}

void Input::QueueCancel() {
    // Source and pointer id keep their defaults: a cancel ends the touch whichever pointer holds
    // it.
    RawPointerEvent e;
    e.kind = RawPointerEvent::Kind::Cancel;
    e.position = mousePosition();
    QueueEvent(e);
}

std::size_t Input::queuedEvents() {
    InputSystem* s = System();
    return s ? s->queued() : 0;
}

}  // namespace engine
