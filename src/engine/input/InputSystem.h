#pragma once
// The state behind Input: one per runtime, so every test starts with no touch.
#include <deque>

#include "engine/core/RuntimeSystem.h"
#include "engine/input/Touch.h"

namespace engine {

class InputSystem : public RuntimeSystem {
public:
    static constexpr int ORDER = -1000;  // before the event system and everything else
    int order() const override { return ORDER; }
    void OnFrameStart() override;

    void Queue(const RawPointerEvent& event) { _queue.push_back(event); }
    std::size_t queued() const { return _queue.size(); }

    bool hasTouch() const { return _hasTouch; }
    const Touch& touch() const { return _touch; }
    Vector2 lastPosition() const { return _lastPosition; }

private:
    bool TakeEvent(const RawPointerEvent& e, bool& changedPhase);

    std::deque<RawPointerEvent> _queue;
    Touch _touch;
    bool _hasTouch = false;
    bool _pressed = false;                  // a pointer is down
    PointerSource _source = PointerSource::Mouse;
    int _sourceId = 0;
    Vector2 _lastPosition;
    Vector2 _frameStartPosition;
    double _lastChangeTime = 0.0;
};

}  // namespace engine
