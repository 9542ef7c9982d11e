#include "engine/input/Keyboard.h"

#include "engine/core/Runtime.h"
#include "engine/input/KeyboardSystem.h"

namespace engine {

namespace {
// Made on the first query too: a runtime without it (headless play) would otherwise
// miss it in the fast lookup and search for it by name on every query, every frame.
KeyboardSystem* System() { return Runtime::Exists() ? &Runtime::Current().System<KeyboardSystem>() : nullptr; }
}  // namespace

void KeyboardSystem::OnFrameStart() {
    _frame.swap(_queued);
    _queued.clear();
    _frameWheel = _queuedWheel;
    _queuedWheel = 0.0f;
}

bool Keyboard::GetKeyDown(Key key, bool ctrl, bool shift) {
    KeyboardSystem* s = System();
    if (!s) return false;
    for (const KeyPress& p : s->presses()) {
        if (p.key == key && p.ctrl == ctrl && p.shift == shift) return true;
    }
    return false;
}

std::vector<KeyPress> Keyboard::presses() {
    KeyboardSystem* s = System();
    return s ? s->presses() : std::vector<KeyPress>{};
}

float Keyboard::wheel() {
    KeyboardSystem* s = System();
    return s ? s->wheel() : 0.0f;
}

void Keyboard::QueuePress(KeyPress press) {
    if (Runtime::Exists()) Runtime::Current().System<KeyboardSystem>().QueuePress(press);
}

void Keyboard::QueueWheel(float notches) {
    if (Runtime::Exists()) Runtime::Current().System<KeyboardSystem>().QueueWheel(notches);
}

}  // namespace engine
