#pragma once
// Scenery that moves, turns, jumps, fades or flips when a level is won (the
// level controller invokes every one under it after the last board).
#include "world/scenery/SceneryTweenTrigger.h"

namespace pw {

class TweenWhenSuccess : public SceneryTweenTrigger {
public:
    enum class TweenType { Move = 0, Rotate = 1, Scale = 2, Jump = 3, Opacity = 4, FlipX = 5 };

    // After `delay` seconds, one tween of this object towards `destination`:
    // Move to its world position, Rotate to its rotation, Jump to its position
    // (one arc of height jumpPower), Opacity: fade the sprite to targetOpacity.
    // Scale does nothing; Opacity without a sprite renderer does nothing; FlipX
    // negates the local scale x at once.
    TweenType type = TweenType::Move;

protected:
    int TweenKind() const override { return static_cast<int>(type); }
    const char* TriggerName() const override { return "TweenWhenSuccess"; }
};

}  // namespace pw
