#pragma once
// A scripted finger for routines that play the game through its real interface
// (the solution player, the autoplay): touches go into the engine's input queue
// as raw pointer events in screen pixels, the way a host queues the mouse, so they
// arrive at the next frame's start whichever host runs the frames.
//
// Step() is the routines' unit of waiting: the end of the current frame, after it
// was drawn, as a player sees the screen between two frames.
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"

namespace pw::ScriptedFinger {

void Down(engine::Vector2 screen);
void Move(engine::Vector2 screen);
void Up(engine::Vector2 screen);

inline engine::WaitAwaiter Step() { return engine::WaitForEndOfFrame(); }

}  // namespace pw::ScriptedFinger
