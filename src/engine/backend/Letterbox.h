#pragma once
// Where the game's portrait view sits in a window of any shape, and how a pointer
// in the window becomes a point of that view.
//
// The view keeps the reference aspect and is as large as the window allows,
// centred, with bars on the two sides that are too long (letterbox or pillarbox).
// SDL reports the mouse in window points, which on a high-density display are
// fewer than the output's pixels; fingers come as shares (0..1) of the output.
// Game points are pixels of the view, origin top-left, y down.
#include "engine/core/Vector2.h"

namespace engine {

struct Letterbox {
    int x = 0, y = 0, width = 1, height = 1;  // the view, in output pixels
    float pixelsPerPointX = 1.0f, pixelsPerPointY = 1.0f;

    // The view for an output of `outputW` x `outputH` pixels shown in a window of
    // `windowW` x `windowH` points, for a reference of `refW` x `refH`. Sizes
    // below 1 count as 1.
    static Letterbox Fit(int outputW, int outputH, int windowW, int windowH, int refW, int refH);

    // A window point (mouse) as a point of the view; outside the view on the bars.
    Vector2 WindowToGame(Vector2 windowPoint) const;
    // A finger at shares of the output as a point of the view.
    Vector2 FingerToGame(Vector2 share, int outputW, int outputH) const;
    // Whether a point of the view lies on the view, not on a bar.
    bool Contains(Vector2 game) const;
};

}  // namespace engine
