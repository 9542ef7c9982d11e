#pragma once
// One finger on the screen, as Input reports it for the current frame.
#include "engine/core/Vector2.h"

namespace engine {

enum class TouchPhase {
    Began,       // the finger touched the screen this frame
    Moved,       // it moved since the last frame
    Stationary,  // it is down and did not move
    Ended,       // it was lifted this frame
    Canceled,    // the system took it away (focus lost, window closed)
};

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin top-left, y down
    Vector2 deltaPosition;  // movement since the last frame
    float deltaTime = 0.0f; // seconds since the last change of position
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Ended;
};

// Where a raw pointer event comes from; the mouse counts as a finger on desktop.
enum class PointerSource { Mouse, Finger };

// What the hosts feed to Input: windowed hosts translate SDL events into these,
// the headless host's scripted touches are these too, so both take one path.
struct RawPointerEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Move;
    Vector2 position;  // screen pixels
    int pointerId = 0; // finger id, or 0 for the mouse
    PointerSource source = PointerSource::Mouse;
};

}  // namespace engine
