#pragma once
// Advances every playing tween once per frame, after Update and routines.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager : public RuntimeSystem {
public:
    int order() const override { return 100; }
    void OnUpdate() override;

    // Registers a new tween; it starts advancing from the next frame's tween pass
    // (a tween made during a frame is at its start when that frame is drawn).
    void Add(const TweenPtr& tween);
    // Kills every tween whose target is `target`; returns how many.
    int KillTweensOf(const Object* target, bool complete = false);
    void KillAll(bool complete = false);
    std::size_t activeCount() const;

private:
    struct Entry {
        TweenPtr tween;
        std::uint64_t addedFrame;
    };
    std::vector<Entry> _tweens;
};

}  // namespace engine
