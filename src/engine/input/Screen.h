#pragma once
// The game's drawing surface: its size in pixels as the host reports it.
//
// Screen coordinates have their origin at the top-left corner, x to the right and
// y down, in pixels of the game's (letterboxed) view, the same as touches and
// Camera::WorldToScreenPoint. The host sets the size before the first frame and
// again whenever the window changes.
#include "engine/core/Event.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    // Dots per inch of the display, 0 when unknown.
    static float dpi();

    // Frames per second the windowed host aims for; values below 1 mean 60.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Never sleeping is what a game wants during play; stored for the host.
    static constexpr int NeverSleep = -1;
    static int sleepTimeout();
    static void SetSleepTimeout(int value);

    // --- Host side.
    // Sizes below 1 pixel are raised to 1. Raises sizeChanged when the size differs.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static Event<int, int>& sizeChanged();
};

}  // namespace engine
