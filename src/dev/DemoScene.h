#pragma once
// A scene that shows what the presentation layer draws: shape art (planks at
// "_Load" 0 and 1 side by side, pins, a balloon, a gem, a key, a chest), a posed
// and walking skeleton, a line, a trail, particles, water, and interface controls
// (buttons, a toggle, a slider, a scroll view, texts in Latin and Chinese).
// In a window it answers the mouse: buttons press, the tray scrolls, a plank
// clicked in the world turns red or back.
namespace pw {

// Registers the scene "Demo".
void RegisterDemoScene();

}  // namespace pw
