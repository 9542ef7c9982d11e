#pragma once
// The state behind Keyboard: one per runtime, so every test starts with no key.
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/input/Keyboard.h"

namespace engine {

class KeyboardSystem : public RuntimeSystem {
public:
    static constexpr int ORDER = -1000;  // with the pointer input, before any game code
    int order() const override { return ORDER; }
    void OnFrameStart() override;

    void QueuePress(KeyPress press) { _queued.push_back(press); }
    void QueueWheel(float notches) { _queuedWheel += notches; }
    const std::vector<KeyPress>& presses() const { return _frame; }
    float wheel() const { return _frameWheel; }

private:
    std::vector<KeyPress> _queued, _frame;
    float _queuedWheel = 0.0f, _frameWheel = 0.0f;
};

}  // namespace engine
