#pragma once
// Touches for game code: touch 0 only (multi-touch is off), from the mouse or a
// finger, with the phases a phone reports.
//
// Hosts queue raw pointer events at any time; the input system consumes them at
// the start of each frame, before any game code runs. At most one press or release
// is taken per frame, so a tap queued within one frame still shows a Began frame
// and then an Ended frame; moves in between are merged.
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
public:
    // 1 while touch 0 exists (including its Ended frame), else 0.
    static int touchCount();
    // The touch at `index` this frame; only index 0 exists. Another index, or no
    // touch at all, gives a touch in phase Ended at the last known position.
    static Touch GetTouch(int index);
    static bool multiTouchEnabled() { return false; }
    static bool touchSupported() { return true; }

    // The mouse view of touch 0 (button 0 only): held, pressed this frame, released this frame.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // The last pointer position, hovering included.
    static Vector2 mousePosition();

    // --- Host side.
    static void QueueEvent(const RawPointerEvent& event);
    // Cancels touch 0 (focus lost).
    static void QueueCancel();
    static std::size_t queuedEvents();
};

}  // namespace engine
