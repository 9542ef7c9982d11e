#include "engine/input/InputSystem.h"

#include "engine/core/Time.h"

namespace engine {

void InputSystem::OnFrameStart() {
    // Last frame's end is this frame's absence; a held touch is stationary until
    // an event says otherwise.
    if (_hasTouch) {
        if (_touch.phase == TouchPhase::Ended || _touch.phase == TouchPhase::Canceled) {
            _hasTouch = false;
        } else {
            _touch.phase = TouchPhase::Stationary;
            _touch.deltaPosition = {};
        }
    }
    _frameStartPosition = _lastPosition;

    bool changedPhase = false;
    while (!_queue.empty()) {
        if (!TakeEvent(_queue.front(), changedPhase)) break;
        _queue.pop_front();
        if (changedPhase) break;
    }
    if (_hasTouch && _touch.phase != TouchPhase::Began) {
        _touch.deltaTime = static_cast<float>(Time::unscaledTime() - _lastChangeTime);
    }
}

// Returns false to leave the event queued for the next frame.
bool InputSystem::TakeEvent(const RawPointerEvent& e, bool& changedPhase) {
    bool fromOwner = _pressed && e.source == _source && e.pointerId == _sourceId;
    switch (e.kind) {
    case RawPointerEvent::Kind::Move:
        if (_pressed && !fromOwner) return true;  // a second finger: ignored
        _lastPosition = e.position;
        if (_pressed && _hasTouch) {
            Vector2 delta = e.position - _frameStartPosition;
            if (delta.x != 0.0f || delta.y != 0.0f) {
                _touch.deltaPosition = delta;
                _touch.position = e.position;
                if (_touch.phase != TouchPhase::Began) _touch.phase = TouchPhase::Moved;
                _lastChangeTime = Time::unscaledTime();
            }
        }
        return true;
    case RawPointerEvent::Kind::Down:
        if (_pressed) return true;  // multi-touch is off: other pointers are ignored
        if (_hasTouch) return false;  // the previous touch still shows its last frame
        _pressed = true;
        _source = e.source;
        _sourceId = e.pointerId;
        _lastPosition = e.position;
        _hasTouch = true;
        _touch = Touch{};
        _touch.fingerId = 0;
        _touch.position = e.position;
        _touch.phase = TouchPhase::Began;
        _touch.tapCount = 1;
        _touch.deltaTime = 0.0f;
        _lastChangeTime = Time::unscaledTime();
        changedPhase = true;
        return true;
    case RawPointerEvent::Kind::Up:
        if (!fromOwner) return true;  // a release nobody pressed
        if (_touch.phase == TouchPhase::Began && _hasTouch) {
            // Pressed this very frame: the release waits for the next one, so the
            // game sees the press.
            if (changedPhase) return false;
        }
        _pressed = false;
        _lastPosition = e.position;
        if (e.position.x != _touch.position.x || e.position.y != _touch.position.y) {
            _touch.deltaPosition = e.position - _frameStartPosition;
            _touch.position = e.position;
        }
        _touch.phase = TouchPhase::Ended;
        changedPhase = true;
        return true;
    case RawPointerEvent::Kind::Cancel:
        if (!_pressed) return true;
        if (_touch.phase == TouchPhase::Began && changedPhase) return false;
        _pressed = false;
        _touch.phase = TouchPhase::Canceled;
        changedPhase = true;
        return true;
    }
    return true;
}

}  // namespace engine
