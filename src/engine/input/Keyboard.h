#pragma once
// Keys and the mouse wheel for game code, on a desktop. The host translates its
// own key codes into Key and queues presses at any time; the presses queued
// before a frame are the presses of that frame (GetKeyDown), and the wheel's
// notches are summed the same way. Key repeats are not presses.
//
// Only the keys the game has a use for are named; anything else never arrives.
#include <vector>

namespace engine {

enum class Key { Z, Y, R, Space, Tab, F1, Question };

struct KeyPress {
    Key key = Key::Space;
    bool ctrl = false;   // Ctrl (or the Command key of a Mac)
    bool shift = false;
};

class Keyboard {
public:
    // Whether the key went down this frame with exactly these modifiers.
    static bool GetKeyDown(Key key, bool ctrl = false, bool shift = false);
    // Every press of this frame, in order.
    static std::vector<KeyPress> presses();
    // Wheel notches this frame: positive away from the user (zoom in).
    static float wheel();

    // --- Host side.
    static void QueuePress(KeyPress press);
    static void QueueWheel(float notches);
};

}  // namespace engine
