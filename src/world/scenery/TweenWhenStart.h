#pragma once
// Scenery that moves, turns, jumps or fades when a level starts (the level
// controller invokes every one under it when play begins at the first board).
#include "world/scenery/SceneryTweenTrigger.h"

namespace pw {

class TweenWhenStart : public SceneryTweenTrigger {
public:
    enum class TweenType { Move = 0, Rotate = 1, Scale = 2, Jump = 3, Opacity = 4 };

    // After `delay` seconds, one tween of this object towards `destination`:
    // Move to its world position, Rotate to its rotation, Jump to its position
    // (one arc of height jumpPower), Opacity: fade the sprite to targetOpacity.
    // Scale does nothing; Opacity without a sprite renderer does nothing.
    TweenType type = TweenType::Move;

protected:
    int TweenKind() const override { return static_cast<int>(type); }
    const char* TriggerName() const override { return "TweenWhenStart"; }
};

}  // namespace pw
